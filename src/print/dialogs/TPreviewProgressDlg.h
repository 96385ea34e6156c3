#pragma once

#include "controls/TLocalizerForm.h"

#include <functional>

class QLabel;
class QPushButton;

// Shown while preview pages are made. Run shows it modally, calls the generator once it is on
// screen and closes when the generator returns. "Show now" sets the stop flag, which the
// generator reads at its page breaks (where it lets pending events through).
class TPreviewProgressDlg : public TLocalizerDialog {
    Q_OBJECT
public:
    explicit TPreviewProgressDlg(QWidget* parent = nullptr);

    void Run(const std::function<void()>& generator);
    // Shows the text at once, without waiting for the next repaint.
    void SetPageText(const QString& text);
    bool StopRequested() const { return stop_; }

    QLabel* PageLabel() const { return lblSeiten_; }
    QPushButton* ShowNowButton() const { return btnSofort_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Generate();

    QLabel* lblSeiten_ = nullptr;
    QPushButton* btnSofort_ = nullptr;
    std::function<void()> generator_;
    bool stop_ = false;
    bool running_ = false;
    bool started_ = false;
};
