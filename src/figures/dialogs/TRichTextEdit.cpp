/*
 * Wraps a TMergeFieldTextEdit with a tool row for font name, size, bold, italic, underline, colour
 * and paragraph alignment. Each character tool builds a TRTFAttributeChange and passes it to
 * ApplyChange, which merges the resulting character format at the caret or into the selection.
 * ShowFormatAtCaret works the other way: it reads the caret's format into the tools and announces
 * it with CurrentPropertyChanged. SetRTF loads text under the loading_ flag, so neither
 * ContentChanged nor the tool update fires in the middle of a load. RTF returns the loaded string
 * unchanged until the document is modified.
 */
#include "figures/dialogs/TRichTextEdit.h"

#include "base/TLocalizer.h"
#include "controls/AppIcons.h"
#include "figures/dialogs/TMergeFieldTextEdit.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The sizes offered in the list; any other size from 1 to 1638 points can be typed.
constexpr int kSizes[] = {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72, 96};

// Tool tips are looked up by key among the localizer's texts.
QString ToolTip(const char* key) {
    return LocText(QString::fromLatin1(key));
}

QToolButton* MakeButton(QWidget* parent, const char* objectName, const char* icon, const char* tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setIcon(AppIcon(QString::fromLatin1(icon)));
    button->setToolTip(ToolTip(tip));
    button->setAutoRaise(true);
    // Every button is made checkable and never takes focus, so a click leaves the caret in the
    // editor; the colour button is made non-checkable afterwards.
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The colour button shows the current colour as a bar under its icon.
QIcon ColourIcon(const QColor& colour) {
    QPixmap pixmap = AppIcon(QStringLiteral("font-colour")).pixmap(16, 16);
    // Without the icon a transparent 16 by 16 pixmap is used instead, so the colour bar still
    // shows.
    if (pixmap.isNull()) {
        pixmap = QPixmap(16, 16);
        pixmap.fill(Qt::transparent);
    }
    QPainter painter(&pixmap);
    // The bar fills the lowest three pixel rows, y 13 to 15.
    painter.fillRect(QRect(0, 13, 16, 3), colour);
    return QIcon(pixmap);
}

} // namespace

TRichTextEdit::TRichTextEdit(QWidget* parent) : QWidget(parent) {

    editor_ = new TMergeFieldTextEdit(this);
    editor_->setObjectName(QStringLiteral("RichEdit"));
    // Text typed into an empty editor gets the attributes rich-text figures start with.
    editor_->document()->setDefaultFont(QFont(TRTFProperty().Name, TRTFProperty().Size));
    BuildToolRow();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    row->addWidget(fontName_, 1);
    row->addWidget(fontSize_);
    // The character buttons come first, then after a small gap the four alignment buttons in the
    // order they were added.
    for (QToolButton* button : {bold_, italic_, underline_, colour_})
        row->addWidget(button);
    row->addSpacing(6);
    for (QAbstractButton* button : alignments_->buttons())
        row->addWidget(button);
    layout->addLayout(row);
    layout->addWidget(editor_, 1);
    // Giving this widget the focus gives it to the editor.
    setFocusProxy(editor_);

    connect(editor_, &QTextEdit::currentCharFormatChanged, this, &TRichTextEdit::ShowFormatAtCaret);
    connect(editor_, &QTextEdit::cursorPositionChanged, this, &TRichTextEdit::ShowFormatAtCaret);
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] {
        // Changes made while SetRTF loads are not reported, so loading a text is never passed on
        // as an edit.
        if (!loading_) emit ContentChanged();
    });
    // Starts from an empty text so the tools already show the default format.
    SetRTF(QString());
}

void TRichTextEdit::BuildToolRow() {
    fontName_ = new QFontComboBox(this);
    fontName_->setObjectName(QStringLiteral("cbFontName"));
    fontName_->setToolTip(ToolTip("IDS_RTFEDIT_FONT"));
    // Click focus keeps Tab from stopping in the tool row.
    fontName_->setFocusPolicy(Qt::ClickFocus);
    // textActivated fires on the user's choice only, not on the setCurrentIndex calls made in
    // ShowFormatAtCaret.
    connect(fontName_, &QComboBox::textActivated, this, [this](const QString& name) {
        TRTFAttributeChange change;
        change.Name = name;
        ApplyChange(change);
    });

    fontSize_ = new QComboBox(this);
    fontSize_->setObjectName(QStringLiteral("cbFontSize"));
    fontSize_->setToolTip(ToolTip("IDS_RTFEDIT_SIZE"));
    fontSize_->setEditable(true);
    // NoInsert keeps typed sizes out of the list; ShowFormatAtCaret adds the sizes that occur in
    // the text.
    fontSize_->setInsertPolicy(QComboBox::NoInsert);
    fontSize_->setFocusPolicy(Qt::ClickFocus);
    // The validator accepts only whole numbers from 1 to 1638.
    fontSize_->setValidator(new QIntValidator(1, 1638, fontSize_));
    for (const int size : kSizes)
        fontSize_->addItem(QString::number(size));
    connect(fontSize_, &QComboBox::textActivated, this, &TRichTextEdit::ApplySizeText);
    // A size typed that is not in the list is applied with Enter as well.
    connect(fontSize_->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { ApplySizeText(fontSize_->lineEdit()->text()); });

    bold_ = MakeButton(this, "cmdBold", "format-text-bold", "IDS_RTFEDIT_BOLD");
    italic_ = MakeButton(this, "cmdItalic", "format-text-italic", "IDS_RTFEDIT_ITALIC");
    underline_ = MakeButton(this, "cmdUnderline", "format-text-underline", "IDS_RTFEDIT_UNDERLINE");
    bold_->setShortcut(QKeySequence::Bold);
    italic_->setShortcut(QKeySequence::Italic);
    underline_->setShortcut(QKeySequence::Underline);
    // clicked passes the button's new checked state, which chooses between setting and clearing
    // the style.
    connect(bold_, &QToolButton::clicked, this, [this](bool on) { ToggleStyle(TRTFProperty::Bold, on); });
    connect(italic_, &QToolButton::clicked, this, [this](bool on) { ToggleStyle(TRTFProperty::Italic, on); });
    connect(underline_, &QToolButton::clicked, this, [this](bool on) { ToggleStyle(TRTFProperty::Underline, on); });

    colour_ = MakeButton(this, "cmdFontColor", "font-colour", "IDS_RTFEDIT_COLOR");
    colour_->setCheckable(false);
    connect(colour_, &QToolButton::clicked, this, &TRichTextEdit::ChooseColour);

    alignments_ = new QButtonGroup(this);
    alignments_->setExclusive(true);
    // Each button's id is the Qt alignment flag itself, so the idClicked handler can pass it
    // straight to SetAlignment.
    alignments_->addButton(MakeButton(this, "cmdAlignLeft", "format-justify-left", "IDS_RTFEDIT_LEFT"), Qt::AlignLeft);
    alignments_->addButton(MakeButton(this, "cmdAlignCenter", "format-justify-center", "IDS_RTFEDIT_CENTER"),
                           Qt::AlignHCenter);
    alignments_->addButton(MakeButton(this, "cmdAlignRight", "format-justify-right", "IDS_RTFEDIT_RIGHT"),
                           Qt::AlignRight);
    alignments_->addButton(MakeButton(this, "cmdAlignJustify", "format-justify-fill", "IDS_RTFEDIT_JUSTIFY"),
                           Qt::AlignJustify);
    connect(alignments_, &QButtonGroup::idClicked, this,
            [this](int id) { SetAlignment(Qt::Alignment(Qt::AlignmentFlag(id))); });
}

void TRichTextEdit::SetRTF(const QString& rtf) {
    loading_ = true;
    QTextDocument* document = editor_->document();
    loadedRtf_ = rtf;
    editor_->LoadRTF(rtf);
    // The load leaves nothing to undo and the document unmodified, which RTF relies on to return
    // loadedRtf_ as it was given.
    document->clearUndoRedoStacks();
    document->setModified(false);
    loading_ = false;
    // Called after loading_ is cleared, because it does nothing while that flag is set.
    ShowFormatAtCaret();
}

QString TRichTextEdit::RTF() const {
    // Until the first edit, the string given to SetRTF is returned as it was, not rewritten by
    // WriteRTF.
    return IsModified() ? WriteRTF(*editor_->document()) : loadedRtf_;
}

bool TRichTextEdit::IsModified() const {
    return editor_->document()->isModified();
}

void TRichTextEdit::InsertMergeField(const QString& name) {
    QTextCursor cursor = editor_->textCursor();
    ::InsertMergeField(cursor, name);
    editor_->setTextCursor(cursor);
    editor_->setFocus();
}

TRTFProperty TRichTextEdit::CurrentProperty() const {
    return PropertyOfFormat(editor_->currentCharFormat());
}

void TRichTextEdit::ApplyChange(const TRTFAttributeChange& change) {
    const QTextCharFormat format = FormatOfChange(change);
    // A change that sets nothing gives an empty format and is ignored.
    if (format.properties().isEmpty()) return;
    QTextCursor cursor = editor_->textCursor();
    // An empty paragraph keeps the format for its line height and for what is typed into it.
    if (cursor.hasSelection() || cursor.block().length() <= 1) cursor.mergeBlockCharFormat(format);
    // Merging into the current format as well makes text typed next carry the change.
    editor_->mergeCurrentCharFormat(format);
    ShowFormatAtCaret();
    editor_->setFocus();
}

void TRichTextEdit::SetAlignment(Qt::Alignment alignment) {
    editor_->setAlignment(alignment);
    ShowFormatAtCaret();
    editor_->setFocus();
}

void TRichTextEdit::ApplySizeText(const QString& text) {
    bool ok = false;
    const int size = text.toInt(&ok);
    // Non-numbers and sizes below 1 are ignored; the validator already limits what can be typed.
    if (!ok || size < 1) return;
    TRTFAttributeChange change;
    change.Size = size;
    ApplyChange(change);
}

void TRichTextEdit::ToggleStyle(int style, bool on) {
    TRTFAttributeChange change;
    (on ? change.SetStyle : change.ClearStyle) = style;
    ApplyChange(change);
}

void TRichTextEdit::ChooseColour() {
    // The colour dialog opens on the caret's current colour.
    const QColor colour = QColorDialog::getColor(CurrentProperty().Color, this);
    if (!colour.isValid()) return;
    TRTFAttributeChange change;
    change.Color = colour;
    ApplyChange(change);
}

void TRichTextEdit::ShowFormatAtCaret() {
    // showing_ guards against a nested call while the tools are being updated.
    if (loading_ || showing_) return;
    showing_ = true;
    const TRTFProperty property = CurrentProperty();
    {
        // Blocking the combo's signals keeps the update from applying the font back to the text.
        const QSignalBlocker blockName(fontName_);
        // A font that is not installed still shows its name.
        fontName_->setEditText(property.Name);
        const int index = fontName_->findText(property.Name, Qt::MatchFixedString);
        if (index >= 0) fontName_->setCurrentIndex(index);
    }
    {
        const QSignalBlocker blockSize(fontSize_);
        // A size that is not in the list joins it, in order.
        const QString size = QString::number(property.Size);
        if (fontSize_->findText(size) < 0) {
            int at = 0;
            // Finds the first entry that is not smaller; e.g. size 13 stops at "14" (index 8) and
            // is inserted before it.
            while (at < fontSize_->count() && fontSize_->itemText(at).toInt() < property.Size)
                ++at;
            fontSize_->insertItem(at, size);
        }
        fontSize_->setCurrentIndex(fontSize_->findText(size));
    }
    // setChecked does not emit clicked, so showing the style applies no change.
    bold_->setChecked(property.Style & TRTFProperty::Bold);
    italic_->setChecked(property.Style & TRTFProperty::Italic);
    underline_->setChecked(property.Style & TRTFProperty::Underline);
    colour_->setIcon(ColourIcon(property.Color));
    const Qt::Alignment alignment = editor_->alignment() & Qt::AlignHorizontal_Mask;
    // Flags are tested in the order centre, justify, right, and the first one present decides;
    // anything else shows as left.
    const int id = alignment & Qt::AlignHCenter   ? int(Qt::AlignHCenter)
                   : alignment & Qt::AlignJustify ? int(Qt::AlignJustify)
                   : alignment & Qt::AlignRight   ? int(Qt::AlignRight)
                                                  : int(Qt::AlignLeft);
    if (QAbstractButton* button = alignments_->button(id)) button->setChecked(true);
    showing_ = false;
    // Emitted after showing_ is cleared, so a listener may call back into this method.
    emit CurrentPropertyChanged(property);
}
