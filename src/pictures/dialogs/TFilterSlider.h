#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

class QLineEdit;

enum class TSliderMode { smLinear, smExpo };

// A slider for a filter parameter with a number box at its right. Linear: -100 to 100, shown as
// a whole number; exponential: 0.1 to 10 with 1 in the middle, shown with two decimals. Keys: Home,
// End, the arrows, Page Up and Page Down, and R for the neutral value. OnChange runs once the
// position has rested for ChangeDelay milliseconds, so dragging filters only when it pauses.
class TFilterSlider : public QWidget {
    Q_OBJECT
public:
    explicit TFilterSlider(QWidget* parent = nullptr);

    TSliderMode SliderMode() const { return mode_; }
    void SetSliderMode(TSliderMode mode);
    double Position() const { return position_; }
    void SetPosition(double position);
    int ChangeDelay() const { return timer_.interval(); }
    void SetChangeDelay(int milliseconds) { timer_.setInterval(milliseconds); }

    QLineEdit* Edit() const { return edit_; }
    // The track: x from TrackLeft() over TrackWidth() pixels.
    int TrackLeft() const { return 6; }
    int TrackWidth() const;
    double PositionAt(int x) const;
    int ThumbOffset() const;

    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double Minimum() const;
    double Maximum() const;
    QString PositionText() const;
    void EditChanged(const QString& text);
    void Changed();

    TSliderMode mode_ = TSliderMode::smLinear;
    double position_ = 0;
    QLineEdit* edit_ = nullptr;
    QTimer timer_;
    bool dragging_ = false;
};
