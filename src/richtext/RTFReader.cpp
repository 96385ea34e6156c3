// Reading RTF into a QTextDocument for the editing widgets.
#include "richtext/RTFCharsets.h"
#include "richtext/RTFDocument.h"
#include "richtext/RTFInterpreter.h"
#include "richtext/RTFParseException.h"
#include "richtext/TRTFToken.h"

#include <QFont>
#include <QTextBlock>
#include <algorithm>

namespace {

// Builds the document from what the reader hands over.
class RTFReader : private RTFInterpreter::Sink {
public:
    explicit RTFReader(QTextDocument& document) : document_(document), cursor_(&document) {}

    bool Read(const QString& rtf, RTFSource source) {
        document_.clear();
        cursor_ = QTextCursor(&document_);
        cursor_.beginEditBlock();
        bool ok = true;
        RTFInterpreter::Options options;
        options.wordProcessorRules = source == RTFSource::Pasted;
        RTFInterpreter reader(*this, options);
        try {
            reader.Read(StoredRTFBytes(rtf));
        } catch (const RTFParseException&) {
            ok = false;
        }
        FinishBlock(reader.FinalFont());
        // A text not written yet gets what new text gets.
        if (rtf.isEmpty()) cursor_.setBlockCharFormat(FormatOfProperty(TRTFProperty()));
        // Paragraph marks at the end make no empty lines, as in the drawer.
        cursor_.movePosition(QTextCursor::End);
        while (document_.blockCount() > 1 && cursor_.block().length() <= 1)
            cursor_.deletePreviousChar();
        cursor_.endEditBlock();
        return ok;
    }

private:
    static QTextCharFormat FormatOf(const RTFFont& font) {
        QTextCharFormat format;
        // The drawer draws the font of a text that chose none as Arial.
        format.setFontFamilies({font.Name == QLatin1String("Default") ? QStringLiteral("Arial") : font.Name});
        format.setFontPointSize(font.HalfPoints / 2.0);
        format.setFontWeight(font.Style & TRTFToken::Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(font.Style & TRTFToken::Italic);
        format.setFontUnderline(font.Style & TRTFToken::Underline);
        format.setFontStrikeOut(font.Style & TRTFToken::StrikeOut);
        format.setForeground(font.Color.isValid() ? font.Color : QColor(Qt::black));
        return format;
    }

    void FinishBlock(const RTFFont& font) {
        static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                                        Qt::AlignJustify};
        QTextBlockFormat format = cursor_.blockFormat();
        format.setAlignment(kAlignments[alignment_]);
        cursor_.setBlockFormat(format);
        if (cursor_.block().length() <= 1) cursor_.setBlockCharFormat(FormatOf(font));
    }

    void Text(const QString& text, const RTFFont& font) override {
        const QString clean = RTFCleanText(text);
        if (!clean.isEmpty()) cursor_.insertText(clean, FormatOf(font));
    }

    void LineBreak(const RTFFont& font) override { cursor_.insertText(QString(QChar::LineSeparator), FormatOf(font)); }

    void ParagraphEnd(const RTFFont& font) override {
        FinishBlock(font);
        cursor_.insertBlock();
    }

    // An alignment holds from where it is set: for the paragraph it is set in, and those after.
    void Alignment(int alignment, const RTFFont&) override { alignment_ = std::clamp(alignment, 0, 3); }

    void Field(const QString& name, const RTFFont& font) override {
        QTextCharFormat format = FormatOf(font);
        format.setProperty(kMergeFieldProperty, name);
        cursor_.insertText(u'<' + name + u'>', format);
    }

    QTextDocument& document_;
    QTextCursor cursor_;
    int alignment_ = 0;
};

} // namespace

bool ReadRTFInto(const QString& rtf, QTextDocument& document, RTFSource source) {
    RTFReader reader(document);
    return reader.Read(rtf, source);
}
