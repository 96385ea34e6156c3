#include "figures/dialogs/TMergeFieldTextEdit.h"

#include "richtext/RTFDocument.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace {

const QString kRtfMime = QStringLiteral("text/rtf");
// Some word processors offer their RTF under this name.
const QString kRichTextMime = QStringLiteral("text/richtext");

// Where a caret inside a field goes: on across it when it stepped in from an edge (arrow keys),
// otherwise to the nearer edge (mouse clicks, moving up and down).
int FieldEdge(const TMergeFieldSpan& field, int position, int previous) {
    if (previous == field.Start && position == field.Start + 1) return field.End;
    if (previous == field.End && position == field.End - 1) return field.Start;
    return position - field.Start <= field.End - position ? field.Start : field.End;
}

} // namespace

TMergeFieldTextEdit::TMergeFieldTextEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TMergeFieldTextEdit::KeepFieldsWhole);
    connect(this, &QTextEdit::selectionChanged, this, &TMergeFieldTextEdit::KeepFieldsWhole);
    connect(this, &QTextEdit::textChanged, this, &TMergeFieldTextEdit::ShadeFieldsLater);
}

bool TMergeFieldTextEdit::LoadRTF(const QString& rtf) {
    // The caret is moved along while the text is built; it is put in place afterwards.
    loading_ = true;
    const bool ok = ReadRTFInto(rtf, *document());
    loading_ = false;
    QTextCursor cursor(document());
    setTextCursor(cursor);
    lastPosition_ = 0;
    ShadeFieldsLater();
    return ok;
}

void TMergeFieldTextEdit::KeepFieldsWhole() {
    if (adjusting_ || loading_) return;
    QTextCursor cursor = textCursor();
    const int position = cursor.position();
    const int anchor = cursor.anchor();
    int newPosition = position;
    int newAnchor = anchor;
    // A field holds the character after a position strictly inside it.
    if (const auto field = MergeFieldAt(*document(), position); field && field->Start < position)
        newPosition = FieldEdge(*field, position, lastPosition_);
    if (anchor != position) {
        if (const auto field = MergeFieldAt(*document(), anchor); field && field->Start < anchor)
            newAnchor = anchor < newPosition ? field->Start : field->End;
    } else {
        newAnchor = newPosition;
    }
    adjusting_ = true;
    if (newPosition != position || newAnchor != anchor) {
        cursor.setPosition(newAnchor);
        cursor.setPosition(newPosition, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    // What is typed next is text, not part of the field before the caret.
    if (!cursor.hasSelection() && currentCharFormat().hasProperty(kMergeFieldProperty)) {
        QTextCharFormat format = currentCharFormat();
        format.clearProperty(kMergeFieldProperty);
        setCurrentCharFormat(format);
    }
    adjusting_ = false;
    lastPosition_ = newPosition;
}

bool TMergeFieldTextEdit::RemoveFieldBeside(bool before) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) return false;
    const int position = cursor.position();
    const auto field = MergeFieldAt(*document(), before ? position - 1 : position);
    if (!field) return false;
    cursor.setPosition(field->Start);
    cursor.setPosition(field->End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
    return true;
}

void TMergeFieldTextEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly()) {
        if (event->key() == Qt::Key_Backspace && RemoveFieldBeside(true)) {
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && RemoveFieldBeside(false)) {
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

// The shades are cursors of the document; they are not replaced while the document is in the
// middle of an edit that announced itself.
void TMergeFieldTextEdit::ShadeFieldsLater() {
    if (shadePending_) return;
    shadePending_ = true;
    QMetaObject::invokeMethod(this, &TMergeFieldTextEdit::ShadeFields, Qt::QueuedConnection);
}

void TMergeFieldTextEdit::ShadeFields() {
    shadePending_ = false;
    QList<ExtraSelection> shades;
    for (const TMergeFieldSpan& field : MergeFields(*document())) {
        ExtraSelection shade;
        shade.cursor = QTextCursor(document());
        shade.cursor.setPosition(field.Start);
        shade.cursor.setPosition(field.End, QTextCursor::KeepAnchor);
        shade.format.setBackground(QColor(0xE0, 0xE0, 0xE0));
        shades << shade;
    }
    setExtraSelections(shades);
}

QMimeData* TMergeFieldTextEdit::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return data;
    QTextDocument copy;
    QTextCursor(&copy).insertFragment(cursor.selection());
    data->setData(kRtfMime, WriteRTF(copy).toLatin1());
    data->setText(cursor.selection().toPlainText());
    return data;
}

bool TMergeFieldTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasFormat(kRtfMime) || source->hasFormat(kRichTextMime) || QTextEdit::canInsertFromMimeData(source);
}

void TMergeFieldTextEdit::insertFromMimeData(const QMimeData* source) {
    const QString format = source->hasFormat(kRtfMime) ? kRtfMime : kRichTextMime;
    if (source->hasFormat(format)) {
        QTextDocument pasted;
        ReadRTFInto(QString::fromLatin1(source->data(format)), pasted, RTFSource::Pasted);
        if (!pasted.isEmpty()) {
            QTextCursor cursor = textCursor();
            cursor.insertFragment(QTextDocumentFragment(&pasted));
            setTextCursor(cursor);
            ensureCursorVisible();
            return;
        }
    }
    // Other rich text (HTML) would bring formats the labels cannot show: plain text only.
    if (source->hasText()) {
        QTextCursor cursor = textCursor();
        cursor.insertText(source->text());
        setTextCursor(cursor);
        ensureCursorVisible();
    }
}
