/*
 * Shows print progress as a small dialog that stays on top. A job calls Show, then SetText and
 * Cancelled as it goes, and Hide at the end. The Cancel button and closing the window only set a
 * flag, which Cancelled reports, so the job stops at its next check.
 */
#include "print/dialogs/TDlgDruckAbbrechen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgDruckAbbrechen::TDlgDruckAbbrechen(QWidget* parent)
    : TLocalizerDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("DlgDruckAbbrechen"));
    setWindowTitle(QStringLiteral("Drucken"));
    lText = new QLabel(this);
    lText->setObjectName(QStringLiteral("lText"));
    lText->setAlignment(Qt::AlignCenter);
    lText->setMinimumWidth(320);
    cmdAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] {
        // Disabled after the first click to show that the request was taken.
        cancelled_ = true;
        cmdAbbrechen->setEnabled(false);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAbbrechen);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lText);
    layout->addLayout(buttons);
    Localize();
    // The printed text is not a component's: the localizer leaves it alone.
    TLocalizer::Instance().ExcludeFromHarvest(TLocalizer::SectionOf(this), lText->objectName());
}

void TDlgDruckAbbrechen::Show() {
    // Clearing the flag and enabling the button again lets one dialog serve job after job.
    cancelled_ = false;
    cmdAbbrechen->setEnabled(true);
    show();
    raise();
    // Lets the window appear before the job takes the thread.
    QCoreApplication::processEvents();
}

void TDlgDruckAbbrechen::Hide() {
    hide();
}

void TDlgDruckAbbrechen::SetText(const QString& text) {
    lText->setText(text);
}

bool TDlgDruckAbbrechen::Cancelled() {
    // Without this, a click still queued during the job would not reach cancelled_ before the
    // check.
    QCoreApplication::processEvents();
    return cancelled_;
}

void TDlgDruckAbbrechen::reject() {
    // The window stays open; closing only asks to cancel, and the job calls Hide.
    cancelled_ = true;
}
