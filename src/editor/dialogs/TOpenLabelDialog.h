#pragma once

#include <QFileDialog>

class QCheckBox;
class QLabel;

// The open dialog for label files: the toolkit's file dialog with a preview pane beside it that
// shows the first design of the selected file. The preview can be switched off; the choice is
// kept as "Allgemein" / "Preview".
class TOpenLabelDialog : public QFileDialog {
    Q_OBJECT
public:
    TOpenLabelDialog(QWidget* parent, const QString& folder);

    // The chosen file, empty when the dialog was cancelled.
    static QString GetOpenFileName(QWidget* parent, const QString& folder);

    // The preview of a file as the pane shows it, for a pane of the given size.
    static QImage Preview(const QString& path, QSize pane);

private:
    void ShowPreview(const QString& path);

    QLabel* preview_ = nullptr;
    QCheckBox* previewOn_ = nullptr;
};
