/*
 * Bridges the editing document and the stored label text. Merge fields are found as runs whose
 * character format carries kMergeFieldProperty, and each run is cut into "<NAME>" pieces.
 * Character formats map to TRTFProperty and back, and attribute changes become formats merged into
 * a cursor. Whole-text operations read the RTF into a temporary QTextDocument with ReadRTFInto,
 * change it, and write it back with WriteRTF.
 */
#include "richtext/RTFDocument.h"

#include "richtext/RTFControlWords.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextFragment>
#include <algorithm>

namespace {

// The fields of one block, found by their text in the runs marked as fields.
void AppendFieldsOfBlock(const QTextBlock& block, std::vector<TMergeFieldSpan>& out) {
    // A fragment is a maximal run of one format, so adjacent fields of the same name arrive as one
    // fragment; SplitFieldRun separates them. Piece offsets are added to fragment.position() to
    // give document positions.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid()) continue;
        // Text outside any field has no such property, gives an empty name and is skipped.
        const QString name = fragment.charFormat().property(kMergeFieldProperty).toString();
        if (name.isEmpty()) continue;
        for (const TFieldRunPiece& piece : SplitFieldRun(fragment.text(), name))
            if (piece.IsField)
                out.push_back({fragment.position() + int(piece.Start),
                               fragment.position() + int(piece.Start + piece.Length), name});
    }
}

} // namespace

// Example: name "A" and text "<A><A>x" give (0,3,field), (3,3,field), (6,1,plain); "x<A>" gives
// (0,1,plain), (1,3,field). Empty text gives no pieces.
std::vector<TFieldRunPiece> SplitFieldRun(const QString& text, const QString& name) {
    std::vector<TFieldRunPiece> pieces;
    const QString field = u'<' + name + u'>';
    qsizetype i = 0;
    while (i < text.size()) {
        if (QStringView(text).sliced(i).startsWith(field)) {
            pieces.push_back({i, field.size(), true});
            i += field.size();
            continue;
        }
        // Plain text runs up to the next exact "<NAME>", or to the end of the run when there is
        // none.
        qsizetype next = text.indexOf(field, i);
        if (next < 0) next = text.size();
        pieces.push_back({i, next - i, false});
        i = next;
    }
    return pieces;
}

// The name is trimmed, and an empty or blank name inserts nothing. The format without the property
// is saved before the property is set, and it is restored on the cursor after insertion, so text
// typed next is not part of the field.
void InsertMergeField(QTextCursor& cursor, const QString& fieldName) {
    const QString name = fieldName.trimmed();
    if (name.isEmpty()) return;
    QTextCharFormat format = cursor.charFormat();
    format.clearProperty(kMergeFieldProperty);
    const QTextCharFormat after = format;
    format.setProperty(kMergeFieldProperty, name);
    cursor.insertText(u'<' + name + u'>', format);
    cursor.setCharFormat(after);
}

// Only the block holding position is scanned. End is exclusive: for a field spanning 4..7,
// position 7, just after '>', finds none.
std::optional<TMergeFieldSpan> MergeFieldAt(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid()) return std::nullopt;
    std::vector<TMergeFieldSpan> fields;
    AppendFieldsOfBlock(block, fields);
    for (const TMergeFieldSpan& field : fields)
        if (field.Start <= position && position < field.End) return field;
    return std::nullopt;
}

std::vector<TMergeFieldSpan> MergeFields(const QTextDocument& document) {
    std::vector<TMergeFieldSpan> fields;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        AppendFieldsOfBlock(block, fields);
    return fields;
}

// Unset attributes leave TRTFProperty's defaults in place. Any weight above Medium counts as bold,
// so DemiBold does too. A size of 10.5 points becomes 10. The colour is taken only when a
// foreground brush is set.
TRTFProperty PropertyOfFormat(const QTextCharFormat& format) {
    TRTFProperty property;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty()) property.Name = families.front();
    // Whole points, as the drawer takes them from the half points.
    if (format.fontPointSize() > 0) property.Size = int(format.fontPointSize());
    if (format.fontWeight() > QFont::Medium) property.Style |= TRTFProperty::Bold;
    if (format.fontItalic()) property.Style |= TRTFProperty::Italic;
    if (format.fontUnderline()) property.Style |= TRTFProperty::Underline;
    if (format.foreground().style() != Qt::NoBrush) property.Color = format.foreground().color().toRgb();
    return property;
}

// The size is clamped to 1..kMaxRtfFontSize, so a zero or negative Size still gives a valid point
// size.
QTextCharFormat FormatOfProperty(const TRTFProperty& property) {
    QTextCharFormat format;
    format.setFontFamilies({property.Name});
    format.setFontPointSize(std::clamp(property.Size, 1, kMaxRtfFontSize));
    format.setFontWeight(property.Style & TRTFProperty::Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(property.Style & TRTFProperty::Italic);
    format.setFontUnderline(property.Style & TRTFProperty::Underline);
    format.setForeground(property.Color);
    return format;
}

// The document is read into a temporary; if ReadRTFInto fails, defaults are returned even when
// part of the text was read. Otherwise the first block that has a fragment supplies the format.
TRTFProperty FirstCharProperty(const QString& rtf) {
    QTextDocument document;
    if (!ReadRTFInto(rtf, document)) return {};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto it = block.begin();
        if (!it.atEnd()) return PropertyOfFormat(it.fragment().charFormat());
    }
    // No character at all: an empty paragraph keeps the format text typed into it would get.
    return PropertyOfFormat(document.begin().charFormat());
}

// A blank name, a missing size and an invalid colour leave those attributes unset. cleared drops
// bits also being set, so the set wins: SetStyle Bold with ClearStyle Bold|Italic makes bold on
// and italic off.
QTextCharFormat FormatOfChange(const TRTFAttributeChange& change) {
    QTextCharFormat format;
    if (change.Name && !change.Name->trimmed().isEmpty()) format.setFontFamilies({change.Name->trimmed()});
    if (change.Size) format.setFontPointSize(std::clamp(*change.Size, 1, kMaxRtfFontSize));
    if (change.Color && change.Color->isValid()) format.setForeground(*change.Color);
    const int cleared = change.ClearStyle & ~change.SetStyle;
    if (change.SetStyle & TRTFProperty::Bold) format.setFontWeight(QFont::Bold);
    if (cleared & TRTFProperty::Bold) format.setFontWeight(QFont::Normal);
    if (change.SetStyle & TRTFProperty::Italic) format.setFontItalic(true);
    if (cleared & TRTFProperty::Italic) format.setFontItalic(false);
    if (change.SetStyle & TRTFProperty::Underline) format.setFontUnderline(true);
    if (cleared & TRTFProperty::Underline) format.setFontUnderline(false);
    return format;
}

// A change with nothing set merges nothing. The block char format is merged as well, so empty
// paragraphs, which have no characters to take the change, still get it.
void ApplyAttributeChange(QTextCursor& cursor, const TRTFAttributeChange& change) {
    const QTextCharFormat format = FormatOfChange(change);
    if (format.properties().isEmpty()) return;
    cursor.mergeCharFormat(format);
    cursor.mergeBlockCharFormat(format);
}

// When the RTF cannot be read, the input comes back unchanged rather than the partly read document
// being rewritten.
QString ApplyToWholeText(const QString& rtf, const TRTFAttributeChange& change) {
    QTextDocument document;
    if (!ReadRTFInto(rtf, document)) return rtf;
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    ApplyAttributeChange(cursor, change);
    return WriteRTF(document);
}

// The block char format is set first so that the first paragraph carries the format even when it
// stays empty. "\r\n" is the first alternative in the pattern, so "a\r\nb" gives two lines, not
// three. A trailing line end leaves an empty last paragraph.
QString PlainTextToRTF(const QString& text, const TRTFProperty& property) {
    QTextDocument document;
    QTextCursor cursor(&document);
    const QTextCharFormat format = FormatOfProperty(property);
    cursor.setBlockCharFormat(format);
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = text.split(lineEnd);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) cursor.insertBlock(QTextBlockFormat(), format);
        if (!lines[i].isEmpty()) cursor.insertText(lines[i], format);
    }
    return WriteRTF(document);
}

// ClearStyle is every bit that Style lacks: Style Italic gives SetStyle Italic and ClearStyle
// Bold|Underline.
TRTFAttributeChange ChangeToProperty(const TRTFProperty& property) {
    TRTFAttributeChange change;
    change.Name = property.Name;
    change.Size = property.Size;
    change.Color = property.Color;
    change.SetStyle = property.Style;
    change.ClearStyle = (TRTFProperty::Bold | TRTFProperty::Italic | TRTFProperty::Underline) & ~property.Style;
    return change;
}
