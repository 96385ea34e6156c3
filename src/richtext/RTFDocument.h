#pragma once

#include "richtext/TRTFProperty.h"

#include <QColor>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <optional>
#include <vector>

// The bridge between the RTF that rich-text figures store and the QTextDocument that the editing
// widgets work on. The RTF is kept as label files keep it: a QString whose characters 0..255 are
// the bytes.

// The character-format property that marks a merge field's text (the value is the field name).
// A field shows as "<NAME>" and is one unit: adjacent fields of the same name share one run of
// characters, so a run is cut into pieces of the length of "<NAME>".
inline constexpr int kMergeFieldProperty = QTextFormat::UserProperty + 1;

// Where RTF comes from: a label's stored text reads as the label draws it; RTF pasted from other
// programs as word processors read it.
enum class RTFSource { Label, Pasted };

// Reads RTF into the document, replacing its content: font table with character sets, colour
// table, \plain \pard \f \fs \cf \b \i \ul \ulnone \strike, \par, \ql \qc \qr \qj, \tab, \line,
// fields {\field{\*\fldinst NAME}{\fldrslt ...}} (also "MERGEFIELD NAME" with switches).
// Returns false for malformed RTF; what was read before the fault stays in the document.
bool ReadRTFInto(const QString& rtf, QTextDocument& document, RTFSource source = RTFSource::Label);

// Writes the document as RTF in pure ASCII: \rtf1\ansi\deff0, font table, colour table, one \pard
// with alignment per paragraph, \plain and the attributes before every run, merge fields as
// {\field{\*\fldinst NAME}{\fldrslt <NAME>}}, characters above 0x7F as \'hh where Windows-1252 has
// them and \uN? otherwise. No \par follows the last paragraph. A line break inside a paragraph is
// written as a paragraph end, since the drawer knows no other break.
QString WriteRTF(const QTextDocument& document);

// Inserts a merge field at the cursor (replacing its selection) in the cursor's character format;
// text typed after it does not belong to the field.
void InsertMergeField(QTextCursor& cursor, const QString& fieldName);

// One merge field in a document: positions [Start, End) of its "<NAME>" text.
struct TMergeFieldSpan {
    int Start = 0;
    int End = 0;
    QString Name;
    bool operator==(const TMergeFieldSpan&) const = default;
};
// The pieces of a run of text marked as field NAME: each exact "<NAME>" is a field, anything else
// (text typed next to a field in its format) is plain text. Pieces are (start, length, is field).
struct TFieldRunPiece {
    qsizetype Start = 0;
    qsizetype Length = 0;
    bool IsField = false;
};
std::vector<TFieldRunPiece> SplitFieldRun(const QString& text, const QString& name);
// The merge field that holds the character at position, if any.
std::optional<TMergeFieldSpan> MergeFieldAt(const QTextDocument& document, int position);
// Every merge field of the document, in order.
std::vector<TMergeFieldSpan> MergeFields(const QTextDocument& document);

// The properties of a character format (unset attributes give the defaults), and back.
TRTFProperty PropertyOfFormat(const QTextCharFormat& format);
QTextCharFormat FormatOfProperty(const TRTFProperty& property);
// The properties of the text's first character; the defaults when the text is empty or broken.
TRTFProperty FirstCharProperty(const QString& rtf);

// A change of attributes for the whole text; unset members stay as they are.
struct TRTFAttributeChange {
    std::optional<QString> Name;
    std::optional<int> Size;
    std::optional<QColor> Color;
    int SetStyle = 0, ClearStyle = 0; // TRTFProperty style bits
};
// The change that gives text exactly the property: its font, size and colour, its styles set and
// the others cleared.
TRTFAttributeChange ChangeToProperty(const TRTFProperty& property);
// The change as a format to merge (only the changed attributes are set; a bit both set and cleared
// is set).
QTextCharFormat FormatOfChange(const TRTFAttributeChange& change);
// Loads the RTF, applies the change to all of it and writes it again. RTF that cannot be read is
// returned unchanged, so a change never loses the part the reader did not reach.
QString ApplyToWholeText(const QString& rtf, const TRTFAttributeChange& change);
// Applies a change to the characters of a cursor's selection and to the empty paragraphs in it.
void ApplyAttributeChange(QTextCursor& cursor, const TRTFAttributeChange& change);

// The whole content as plain text (lines separated by CR LF, LF or CR) in one font, aligned left.
QString PlainTextToRTF(const QString& text, const TRTFProperty& property);
