#pragma once

#include "controls/TLocalizerForm.h"
#include "print/TPrintInteraction.h"

class QLabel;
class QPushButton;

// The progress window of a print job: one line telling what is being printed and Cancel, which
// stops the job before its next label. It stays on top while the main window is disabled.
class TDlgDruckAbbrechen : public TLocalizerDialog, public TPrintProgress {
    Q_OBJECT
public:
    explicit TDlgDruckAbbrechen(QWidget* parent = nullptr);

    void Show() override;
    void Hide() override;
    void SetText(const QString& text) override;
    // Lets pending events through first, so that a click on Cancel counts.
    bool Cancelled() override;

    QLabel* lText;
    QPushButton* cmdAbbrechen;

protected:
    // Closing the window is the same as Cancel.
    void reject() override;

private:
    bool cancelled_ = false;
};
