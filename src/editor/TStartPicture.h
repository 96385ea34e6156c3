#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

// The start picture: a borderless window in the middle of the screen, shown while the main window
// is built and for at least two seconds in all.
class TStartPicture : public QWidget {
public:
    static constexpr int kMinimumMilliseconds = 2000;

    TStartPicture();
    // Runs then, and closes the picture, once the picture has been up long enough.
    void Finish(std::function<void()> then);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QElapsedTimer shown_;
};
