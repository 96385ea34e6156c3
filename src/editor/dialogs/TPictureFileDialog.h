#pragma once

#include <QFileDialog>

class QLabel;

// The open dialog of the picture tools: the picture files the program reads, with a preview of
// the picture under the cursor beside the list.
class TPictureFileDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit TPictureFileDialog(QWidget* parent = nullptr);

    // The filter of the picture files: raster pictures and metafiles.
    static QStringList NameFilters();
    // Asks for one picture file; empty when cancelled. The folder is remembered for the next time.
    static QString GetPictureFile(QWidget* parent);

private:
    void ShowPreview(const QString& path);

    QLabel* preview_ = nullptr;
};
