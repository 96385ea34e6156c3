#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Saves the pictures of one language into a folder and drives modal dialogs without a person.
class ShotWriter {
public:
    explicit ShotWriter(QString folder) : folder_(std::move(folder)) {}

    // Saves the widget as it looks now (after pending paints), as NAME.png.
    void Save(QWidget& widget, const QString& name, const QRect& crop = QRect());
    void Save(const QImage& image, const QString& name);

    // Runs `open`, which shows a modal dialog and returns when it closes; once the dialog is up,
    // `inside` gets it (to fill it in, grab it, and close it). A dialog that does not appear within
    // a few seconds ends the program with a message.
    static void WithDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& inside);

    // Lets the event loop run until paints and posted events are through.
    static void Settle(int milliseconds = 80);

private:
    QString folder_;
};
