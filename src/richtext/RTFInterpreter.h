#pragma once

#include "richtext/RTFControlWords.h"

#include <QByteArrayView>
#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

class TRTFParser;

// The character formatting in force at a point of a rich text.
struct RTFFont {
    // "Default" until a font word or \plain chooses a font; it is drawn as Arial.
    QString Name = QStringLiteral("Default");
    static constexpr int kLabelHalfPoints = 20; // the size of label text that names none
    int HalfPoints = kLabelHalfPoints;
    uint8_t Style = 0; // TRTFToken style bits
    QColor Color = Qt::black;
    uint8_t Charset = 1; // as the font table gives it; 1 is the default set

    static constexpr int kMinHalfPoints = 2;
    static constexpr int kMaxHalfPoints = 2 * kMaxRtfFontSize;
};

// Characters the document keeps for its own structure, and control characters other than the tab,
// are no text.
QString RTFCleanText(const QString& text);

// The one reader of stored RTF. It follows groups, destinations, the font and colour tables,
// fields and the character formatting, and hands what the text holds to a sink: the drawer makes
// tokens of it, the editing bridge a text document. Both therefore show the same text in the same
// fonts, and a text saved from the editor draws as it did before.
//
// Stored label text follows the label drawer's rules: \plain and \pard give the default font at
// 10 points, a field shows its name and never its result, alignment words take effect where they
// stand until the next one, a font number the table lacks takes the table's first font. Word
// processors' extras (code pages, more underline and break words, destinations without text) are
// read as well.
class RTFInterpreter {
public:
    class Sink {
    public:
        virtual ~Sink() = default;
        // Text of the body; a tab arrives as '\t', a non-breaking space as U+00A0.
        virtual void Text(const QString& text, const RTFFont& font) = 0;
        virtual void LineBreak(const RTFFont& font) = 0;
        virtual void ParagraphEnd(const RTFFont& font) = 0;
        // 0 left, 1 centre, 2 right, 3 justify, from here on.
        virtual void Alignment(int alignment, const RTFFont& font) = 0;
        // A data field of that name (never empty) in the field's font.
        virtual void Field(const QString& name, const RTFFont& font) = 0;
    };

    // Bounds for what untrusted RTF can make the reader keep.
    static constexpr int kMaxFontTable = 4096;
    static constexpr int kMaxColorTable = 4096;
    static constexpr int kMaxFieldName = 255;

    struct Options {
        // Fonts this system lacks are entered as Arial (the drawer measures with real fonts; the
        // editor keeps the names so that the text keeps them).
        bool substituteMissingFonts = false;
        // RTF pasted from word processors reads as they wrote it: \pard leaves the character
        // formatting alone, text that names no size is 12 points, and a field without an
        // instruction shows its result.
        bool wordProcessorRules = false;
    };

    RTFInterpreter(Sink& sink, Options options);

    // Reads the bytes of stored RTF. Raises RTFParseException for malformed RTF after handing over
    // what came before, fields still open included.
    void Read(QByteArrayView rtf);

    // The formatting in force when the document's own group closed (or where reading stopped).
    const RTFFont& FinalFont() const { return finalFont_; }

private:
    enum class Destination : uint8_t { Body, FontTable, ColourTable, Field, FieldInstruction, FieldResult, Skip };
    struct Group {
        RTFFont font;
        Destination destination = Destination::Body;
        bool fieldGroup = false; // the group holding \field: the field is complete when it closes
    };
    struct FontEntry {
        int Number;
        QString Name;
        int Charset;
    };
    struct OpenField {
        QString instruction;
        QString result;
        RTFFont font;
        bool instructionFontSeen = false;
        bool resultFontSeen = false;
    };

    void OnGroup(int depth);
    void OnText(const QString& text);
    void OnControlWord(const QString& word, bool hasParameter, int parameter);
    void TableWord(RTFWord word, int parameter);
    void BodyWord(RTFWord word, bool hasParameter, int parameter);
    void BodyText(const QString& text);
    void Plain();
    void EnterFont();
    void FinishField();
    void Deliver(const QString& text, const RTFFont& font);
    void UseCharset(int charset);
    int DecodingCharset(int charset) const;
    const FontEntry* FindFont(int number) const;
    QColor TableColor(int index) const;

    Sink& sink_;
    Options options_;
    TRTFParser* parser_ = nullptr;
    Group state_;
    std::vector<Group> stack_;
    RTFFont finalFont_;
    bool finalSeen_ = false;
    std::vector<FontEntry> fonts_;
    std::vector<QColor> colours_;
    int defaultFont_ = 0;
    int documentCharset_ = 0; // from \ansicpg: what the default character set decodes as
    QString entryName_;       // a font name read so far, until its ";"
    int entryNumber_ = 0;
    int entryCharset_ = 1;
    RTFColourComponents entryColour_; // the colour table entry read so far, until its ";"
    std::vector<OpenField> fields_;
    bool afterStar_ = false; // "\*" was the last event
};
