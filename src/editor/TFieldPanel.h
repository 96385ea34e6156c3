#pragma once

#include <QPoint>
#include <QScrollArea>
#include <QString>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QMimeData;
class TFeldListe;

// The field panel of the design window: for field i of a field list, a label "LA" + i with the
// field's name and below it an edit "FE" + i with its value, 40 pixels a pair and 10 more at the
// end. Values typed into the edits go into the list when an edit is left; a label can be dragged
// onto the design view, carrying its field's index (FieldIndexFromMime reads it back).
class TFieldPanel : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kPairHeight = 40;
    static constexpr int kEndSpace = 10;
    // The private drag format: the field index as decimal text. The drag's plain text is the
    // label's objectName.
    static constexpr const char* kMimeType = "application/x-kartello-field-index";

    explicit TFieldPanel(QWidget* parent = nullptr);
    ~TFieldPanel() override;

    // Rebuilds the panel for a field list (not owned; nullptr leaves it empty). A value still being
    // typed goes into the previous list first, so that list must still live.
    void SetFields(TFeldListe* fields);
    TFeldListe* Fields() const { return fields_; }
    int Count() const { return int(edits_.size()); }
    QLabel* Label(int index) const;
    QLineEdit* Edit(int index) const;

    // Shows the list's current values again (after they changed outside the panel).
    void RefreshValues();
    // Stores the text of edit i as its field's value when it differs; true when it did.
    bool StoreValue(int index);
    // Stores the edit that has the keyboard focus (before the document is saved or printed).
    void StoreFocusedValue();

    // The drag data of field i, and the field index of drag data that came from a field label.
    static QMimeData* MakeMimeData(int index);
    static std::optional<int> FieldIndexFromMime(const QMimeData* mime);

signals:
    // The user entered edit i (the window clears the figure selection).
    void EditEntered(int index);
    // Field i got a new value from its edit (the window marks the document modified and redraws the
    // field texts).
    void ValueChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Runs the drag of field i's label; the design view takes the drop.
    virtual void StartDrag(int index);

private:
    void Clear();
    void LayOut();
    int EditIndex(const QObject* object) const;
    int LabelIndex(const QObject* object) const;
    void FocusEdit(int index);

    TFeldListe* fields_ = nullptr;
    QWidget* panField_;
    std::vector<QLabel*> labels_;
    std::vector<QLineEdit*> edits_;
    int pressedLabel_ = -1;
    QPoint pressPos_;
};
