#pragma once

#include "richtext/RTFInterpreter.h"
#include "richtext/TRTFLine.h"
#include "richtext/TRTFToken.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Turns stored RTF into measured tokens: words, breaks, paragraph ends, alignment changes and data
// fields, each with its own font. Measurements are taken once per load at a fixed resolution and
// kept in millimetres, so that text breaks the same way on the screen, in previews and on paper.
class TRTFBasicDrawer : private RTFInterpreter::Sink {
public:
    static constexpr int kMeasuringDpi = 720;

    explicit TRTFBasicDrawer(bool characterMode);
    ~TRTFBasicDrawer() override;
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
    // The font of a token.
    struct FontState {
        QString Name = QStringLiteral("Default");
        int Size = 10;
        uint8_t Style = 0;
        QColor Color = Qt::black;
        uint8_t Charset = 1;

        static FontState Of(const TRTFToken& token) {
            return {token.FontName, token.FontSize, token.Style, token.Color, token.Charset};
        }
        void ApplyTo(TRTFToken& token) const {
            token.FontName = Name;
            token.FontSize = Size;
            token.Style = Style;
            token.Color = Color;
            token.Charset = Charset;
        }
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
    static FontState StateOf(const RTFFont& font);
    void Text(const QString& text, const RTFFont& font) override;
    void LineBreak(const RTFFont& font) override;
    void ParagraphEnd(const RTFFont& font) override;
    void Alignment(int alignment, const RTFFont& font) override;
    void Field(const QString& name, const RTFFont& font) override;
    void AddMark(uint8_t kind, const RTFFont& font, uint8_t alignment = 0);
    void FinishLoad();

    QString rtf_;
    bool characterMode_;
};
