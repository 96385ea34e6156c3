#pragma once

#include <QTextEdit>

// A text editor in which merge fields are units: the caret stops only at a field's edges, a
// selection always holds whole fields, Backspace and Delete remove a field whole, and text typed
// beside a field does not take its mark. Copying and pasting carry rich text as RTF, so fields
// and formats survive the clipboard, also from and to word processors.
class TMergeFieldTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TMergeFieldTextEdit(QWidget* parent = nullptr);

    // Replaces the content with the RTF (see ReadRTFInto); false when it could not be read to the end.
    bool LoadRTF(const QString& rtf);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void KeepFieldsWhole();
    void ShadeFieldsLater();
    void ShadeFields();
    bool RemoveFieldBeside(bool before);

    int lastPosition_ = 0;
    bool adjusting_ = false;
    bool loading_ = false;
    bool shadePending_ = false;
};
