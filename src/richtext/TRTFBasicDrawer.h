#pragma once

#include "richtext/RTFControlWords.h"
#include "richtext/TRTFLine.h"
#include "richtext/TRTFToken.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TRTFParser;

// Turns stored RTF into measured tokens: words, breaks, paragraph ends, alignment changes and data
// fields, each with its own font. Measurements are taken once per load at a fixed resolution and
// kept in millimetres, so that text breaks the same way on the screen, in previews and on paper.
class TRTFBasicDrawer {
public:
    static constexpr int kMeasuringDpi = 720;
    // Bounds for what untrusted RTF can make the drawer keep.
    static constexpr int kMaxFontTable = 4096;
    static constexpr int kMaxColorTable = 4096;
    static constexpr int kMaxFieldName = 255;

    explicit TRTFBasicDrawer(bool characterMode);
    virtual ~TRTFBasicDrawer();
    TRTFBasicDrawer(const TRTFBasicDrawer&) = delete;
    TRTFBasicDrawer& operator=(const TRTFBasicDrawer&) = delete;

    // The RTF as the label file stores it: a QString whose characters 0..255 are the bytes. Raises
    // RTFParseException for malformed RTF; the tokens built so far stay, measured.
    virtual void LoadRTF(const QString& rtf);
    virtual void Clear();
    virtual void Measure(int dpi);

    // Data merge: the value of a field of the current record; false when the dataset has no such
    // field.
    using FieldLookup = std::function<bool(const QString& fieldName, QString& value)>;
    // Replaces every field token by the tokens of its value in the field's font; a field the dataset
    // lacks shows nothing. An empty function stands for a closed dataset: nothing happens.
    void ResolveFields(const FieldLookup& lookup);

    // Label variables: puts the current values into the text holding placeholders in braces. The
    // expansion maps a run of text as written (consecutive words, or characters, in one font) to
    // its shown text; each call starts from the text as written. Measures again when the text
    // changed and returns whether it did.
    bool ExpandVariables(const std::function<QString(const QString&)>& expand);

    const QString& RTF() const { return rtf_; }
    const std::vector<TRTFToken>& Tokens() const { return tokens_; }
    bool CharacterMode() const { return characterMode_; }

protected:
    // The words changed after measuring: layouts made from them are stale.
    virtual void TokensChanged() {}
    // The current font while reading.
    struct FontState {
        QString Name = QStringLiteral("Default");
        int Size = 10;
        uint8_t Style = 0;
        QColor Color = Qt::black;
        uint8_t Charset = 1;
    };
    // Appends the tokens of a text run in the font (split at spaces, or into characters, and after
    // hyphens).
    void AddText(std::vector<TRTFToken>& out, const QString& text, const FontState& font) const;
    // Sizes, and the character positions of words and fields, in millimetres; the circle drawer
    // counts the external leading into the ascent.
    static void MeasureToken(TRTFToken& token, int dpi, bool ascentWithLeading);

    std::vector<TRTFToken> tokens_;
    // The tokens as written while they hold placeholders for label variables; unknown until the
    // first expansion after the tokens were made.
    std::optional<std::vector<TRTFToken>> written_;
    bool writtenKnown_ = false;

private:
    struct FontEntry {
        int Number;
        QString Name;
        int Charset;
    };
    enum Destination { Body = 0, FontTable = 1, ColorTable = 2, FieldDest = 3 };

    void OnText(TRTFParser& sender, const QString& text);
    void OnControlWord(TRTFParser& sender, const QString& word, bool hasParameter, int parameter);
    void OnGroup(TRTFParser& sender);
    void BodyWord(TRTFParser& sender, RTFWord word, bool hasParameter, int parameter);
    void AddMark(uint8_t kind, uint8_t alignment = 0);
    void Plain(TRTFParser& sender);
    const FontEntry* FindFont(int number) const;
    QString FontName(int number) const;
    int FontCharset(int number) const;
    QColor TableColor(int index) const;
    void EnterFontName(const QString& name);
    void FinishLoad();

    QString rtf_;
    bool characterMode_;
    std::vector<FontEntry> fontTable_;
    std::vector<QColor> colorTable_;
    FontState font_;
    int destination_ = Body;
    int destinationDepth_ = 0;
    RTFColourComponents entryColour_; // the colour table entry read so far, until its ";"
    int entryNumber_ = 0, entryCharset_ = 1;
    QString entryName_; // a font name read so far, until its ";"
    int defaultFont_ = 0;
    int ignoreDepth_ = 0;
    bool ignoring_ = false;
    // The "*" was the last event: a field instruction after it is still read.
    bool starJustSeen_ = false;
    bool fieldInstNext_ = false;
    int fieldInstDepth_ = 0;
    int previousDepth_ = 0;
    std::vector<FontState> saveStack_;
};
