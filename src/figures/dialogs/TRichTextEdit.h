#pragma once

#include "richtext/RTFDocument.h"
#include "richtext/TRTFProperty.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QFontComboBox;
class QToolButton;
class TMergeFieldTextEdit;

// The rich-text editor of the text dialogs: a tool row (font, size, bold, italic, underline,
// colour, the four paragraph alignments) above a text editor whose content is loaded from and
// saved as the RTF that rich-text figures store. Merge fields are units of the text.
class TRichTextEdit : public QWidget {
    Q_OBJECT
public:
    explicit TRichTextEdit(QWidget* parent = nullptr);

    // Replaces the content; the undo history starts afresh. RTF the reader rejects shows what
    // could be read.
    void SetRTF(const QString& rtf);
    // The content as RTF. While the text is as loaded (nothing edited, or every edit undone) this
    // is the loaded RTF itself, so opening and confirming a dialog never rewrites a text, nor
    // shortens one the reader could not read to the end.
    QString RTF() const;
    bool IsModified() const;
    // Inserts a field at the caret, replacing the selection.
    void InsertMergeField(const QString& name);
    // The attributes at the caret (of the text the next typed character gets).
    TRTFProperty CurrentProperty() const;
    // Applies attributes to the selection, or to what is typed next when nothing is selected.
    void ApplyChange(const TRTFAttributeChange& change);
    // Sets the alignment of the paragraphs the selection touches.
    void SetAlignment(Qt::Alignment alignment);

    TMergeFieldTextEdit* Editor() const { return editor_; }

signals:
    // The text or its formatting changed.
    void ContentChanged();
    // The attributes at the caret changed (caret moved into other text, or a format was applied).
    void CurrentPropertyChanged(const TRTFProperty& property);

private:
    void BuildToolRow();
    void ShowFormatAtCaret();
    void ApplySizeText(const QString& text);
    void ToggleStyle(int style, bool on);
    void ChooseColour();

    TMergeFieldTextEdit* editor_ = nullptr;
    QFontComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    QToolButton* bold_ = nullptr;
    QToolButton* italic_ = nullptr;
    QToolButton* underline_ = nullptr;
    QToolButton* colour_ = nullptr;
    QButtonGroup* alignments_ = nullptr;
    QString loadedRtf_;
    bool loading_ = false;
    bool showing_ = false;
};
