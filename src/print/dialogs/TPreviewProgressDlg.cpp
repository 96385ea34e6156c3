/*
 * Runs a caller's page generator inside a modal progress window and lets the user cut it short.
 * Run installs a wrapper around the generator and enters exec(). showEvent queues Generate, which
 * calls the wrapper inside that event loop and then queues accept, so exec returns only after the
 * generator is done. While running_ is set, closing or rejecting the window only sets stop_, which
 * the generator reads through StopRequested. An exception from the generator is kept and rethrown
 * by Run once exec has returned.
 */
#include "print/dialogs/TPreviewProgressDlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

TPreviewProgressDlg::TPreviewProgressDlg(QWidget* parent) : TLocalizerDialog(parent) {
    setObjectName(QStringLiteral("PreviewProgressDlg"));
    setWindowTitle(QStringLiteral("Druckvorschau"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(true);

    auto* explanation = new QLabel(
        QStringLiteral("Die Vorschauseiten werden erzeugt. Sie können die Erzeugung beenden, um nur die bereits "
                       "erzeugten Seiten anzusehen."),
        this);
    explanation->setObjectName(QStringLiteral("lblErklaerung"));
    explanation->setWordWrap(true);
    lblSeiten_ = new QLabel(this);
    lblSeiten_->setObjectName(QStringLiteral("lblSeiten"));
    lblSeiten_->setAlignment(Qt::AlignCenter);
    btnSofort_ = new QPushButton(QStringLiteral("&Jetzt anzeigen"), this);
    btnSofort_->setObjectName(QStringLiteral("BtnSofort"));
    // Only sets the flag; the window closes once the generator notices it and returns.
    connect(btnSofort_, &QPushButton::clicked, this, [this] { stop_ = true; });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(lblSeiten_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnSofort_);
    row->addStretch();
    layout->addLayout(row);
    setFixedWidth(360);

    Localize();
}

void TPreviewProgressDlg::Run(const std::function<void()>& generator) {
    stop_ = false;
    started_ = false;
    std::exception_ptr failure;
    // The wrapper refers to the local failure by reference, which works because generator_ is
    // cleared before Run returns.
    generator_ = [generator, &failure] {
        // An error must not unwind through the event loop; it is raised again once the window is
        // closed.
        try {
            generator();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    exec();
    generator_ = nullptr;
    if (failure) std::rethrow_exception(failure);
}

void TPreviewProgressDlg::SetPageText(const QString& text) {
    lblSeiten_->setText(text);
    // repaint rather than update: the generator holds up the event loop between page breaks, so a
    // scheduled update would wait until then.
    lblSeiten_->repaint();
}

void TPreviewProgressDlg::showEvent(QShowEvent* event) {
    TLocalizerDialog::showEvent(event);
    // started_ stops a second show event from running the generator again.
    if (!started_ && generator_) {
        started_ = true;
        // Once the window is on screen.
        QTimer::singleShot(0, this, &TPreviewProgressDlg::Generate);
    }
}

void TPreviewProgressDlg::Generate() {
    running_ = true;
    generator_();
    running_ = false;
    // Queued, so accept runs only after Generate has returned to exec's event loop.
    QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
}

void TPreviewProgressDlg::closeEvent(QCloseEvent* event) {
    // Closing the window while pages are made stops at the next page break instead.
    if (running_) {
        stop_ = true;
        event->ignore();
        return;
    }
    TLocalizerDialog::closeEvent(event);
}

void TPreviewProgressDlg::reject() {
    if (running_) {
        stop_ = true;
        return;
    }
    TLocalizerDialog::reject();
}
