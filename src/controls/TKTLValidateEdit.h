#pragma once

#include <QFlags>
#include <QLineEdit>
#include <functional>

// The moments at which a field checks its entry (bit n of the set is element n).
enum TValCheck {
    veIgnore = 1 << 0,            // no checks at all
    veOnOwnerCloseQuery = 1 << 1, // when its window is about to close with OK
    veOnEnter = 1 << 2,           // when the field gets the focus
    veOnExit = 1 << 3,            // when the field loses the focus to another field of its window
    veOnKeyPress = 1 << 4,        // every typed character
};
Q_DECLARE_FLAGS(TValidityCheck, TValCheck)
Q_DECLARE_OPERATORS_FOR_FLAGS(TValidityCheck)

// The reactions to a bad entry.
enum TValAction {
    vaIgnore = 1 << 0,              // no reaction
    vaNormalize = 1 << 1,           // rewrite a good entry in its normal form
    vaIgnoreChar = 1 << 2,          // swallow a rejected character
    vaFocusBack = 1 << 3,           // take the focus back and select from the first bad character
    vaFocusException = 1 << 4,      // raise EValidation for an entry that does not convert
    vaOutOfRangeException = 1 << 5, // raise EValidation for a value outside the limits
    vaInvalidCharException = 1 << 6 // raise EValidation for a rejected character
};
Q_DECLARE_FLAGS(TInvalidAction, TValAction)
Q_DECLARE_OPERATORS_FOR_FLAGS(TInvalidAction)

inline constexpr TValidityCheck kDefaultValidityCheck{veOnExit | veOnKeyPress};                  // 24
inline constexpr TInvalidAction kDefaultInvalidAction{vaNormalize | vaIgnoreChar | vaFocusBack}; // 14

// A one-line edit that checks each typed character, checks its whole entry when it is entered or
// left or when its dialog is about to close with OK, and reacts to a bad entry as InvalidAction
// says. The base accepts everything and normalises by trimming blanks; the number fields derive
// from it.
//
// Errors arising inside the field's own event handlers (a typed character, leaving the field)
// cannot travel through Qt's event dispatch, so they are reported there as warnings; ValidateInput
// called from code raises them to the caller.
class TKTLValidateEdit : public QLineEdit {
    Q_OBJECT
public:
    using EntryHandler = std::function<void(TKTLValidateEdit* sender, QString& text, bool& isValid)>;
    using CharHandler = std::function<void(TKTLValidateEdit* sender, QChar& key)>;
    using CloseQueryHandler = std::function<void(TKTLValidateEdit* sender, bool& canClose)>;

    explicit TKTLValidateEdit(QWidget* parent = nullptr);

    TValidityCheck Validate() const { return validate_; }
    void SetValidate(TValidityCheck checks) { validate_ = checks; }
    TInvalidAction InvalidAction() const { return invalidAction_; }
    void SetInvalidAction(TInvalidAction actions) { invalidAction_ = actions; }
    // The position (from 1) of the first bad character found by the last entry check; 0 for none.
    int BadCharPosition() const { return badCharPosition_; }

    // May correct the text and declare it valid.
    EntryHandler OnInvalidEntry;
    EntryHandler OnInvalidRange;
    // May replace the rejected character.
    CharHandler OnInvalidChar;
    // Runs when the window closes with OK, after this field's own check.
    const CloseQueryHandler& OnOwnerCloseQuery() const { return onOwnerCloseQuery_; }
    // A handler switches the close check (veOnOwnerCloseQuery) on, none switches it off.
    void SetOnOwnerCloseQuery(CloseQueryHandler handler);

    // The one checking routine. A character (a key press) is checked and may be replaced, or set
    // to the null character so that nothing is typed; the null character checks the whole entry
    // and its range. False when the input is bad; raises EValidation where InvalidAction says so.
    bool ValidateInput(QChar& key);
    bool ValidateInput();

    // The close check of the window: with closing still allowed, a field that checks on closing
    // or on leaving allows it only when its entry is good; then OnOwnerCloseQuery runs.
    void OwnerCloseQuery(bool& canClose);

    virtual bool IsValidEntry();
    virtual bool IsValidChar(QChar key);
    virtual bool IsInRange();
    virtual void Normalize();
    virtual void FocusBack();
    virtual QString RangeMessage();

protected:
    void SetBadCharPosition(int position) { badCharPosition_ = position; }
    bool Checks(TValCheck moment) const { return validate_.testFlag(moment) && !validate_.testFlag(veIgnore); }

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool Reacts() const { return invalidAction_ && !invalidAction_.testFlag(vaIgnore); }
    // Runs a check from an event handler: not while another check of this field runs (taking the
    // focus back enters the field again), and reporting an error instead of raising it.
    template <typename Check> void CheckFromEvent(Check check);

    TValidityCheck validate_ = kDefaultValidityCheck;
    TInvalidAction invalidAction_ = kDefaultInvalidAction;
    int badCharPosition_ = 0;
    CloseQueryHandler onOwnerCloseQuery_;
    // Set between a focus-in and the next focus-out: a field that is handed the focus and loses it
    // again before its own focus-in (another field took it back) was never left.
    bool hasFocus_ = false;
    bool checking_ = false;
};
