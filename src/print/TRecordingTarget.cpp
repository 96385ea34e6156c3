/*
 * Records a print job for tests: each job call appends an event, StartPage points one painter
 * canvas at a new white page image or at the one-pixel scratch image, and FailOn arms a single
 * call to fail on its n-th use. The canvas is made on the first page and re-begun on later ones;
 * EndJob and AbortJob end and destroy it.
 */
#include "print/TRecordingTarget.h"

#include "platform/TPainterCanvas.h"

#include <cmath>

TRecordingTarget::TRecordingTarget(int dpi, bool keepPages)
    : dpi_(dpi), keepPages_(keepPages), scratch_(1, 1, QImage::Format_RGB32) {}

TRecordingTarget::~TRecordingTarget() = default;

void TRecordingTarget::FailOn(const QString& call, int nth, const QString& reason) {
    failCall_ = call;
    failNth_ = nth;
    failReason_ = reason;
}

// Only calls matching the armed name count down; at zero, Fail keeps the reason and this returns
// true so the caller fails. FailOn("NewPage", 2, r) lets the first NewPage pass and fails the
// second; failNth_ is then 0, so later calls pass.
bool TRecordingTarget::Failing(const QString& call) {
    if (call != failCall_ || failNth_ <= 0) return false;
    return --failNth_ == 0 ? !Fail(failReason_) : false;
}

bool TRecordingTarget::BeginJob(const QString& title, const QSizeF& pageMM) {
    if (Failing(QStringLiteral("BeginJob"))) return false;
    events_ << QStringLiteral("begin ") + title;
    pageMM_ = pageMM;
    active_ = true;
    StartPage();
    return true;
}

void TRecordingTarget::StartPage() {
    TDeviceCaps caps;
    caps.DpiX = caps.DpiY = dpi_;
    caps.Printer = true;
    caps.PhysicalOffsetX = physicalX_;
    caps.PhysicalOffsetY = physicalY_;
    // Page size in device pixels: a 100 mm wide page at 300 dpi is 100 / 25.4 * 300 = 1181.1,
    // rounded to 1181.
    caps.Size =
        QSize(int(std::lround(pageMM_.width() / 25.4 * dpi_)), int(std::lround(pageMM_.height() / 25.4 * dpi_)));
    // Ends painting on the previous page before the canvas is moved to the new device.
    if (canvas_) canvas_->End();
    QPaintDevice* device = &scratch_;
    if (keepPages_) {
        images_.emplace_back(caps.Size, QImage::Format_RGB32);
        images_.back().fill(Qt::white);
        device = &images_.back();
    }
    if (!canvas_)
        canvas_ = std::make_unique<TPainterCanvas>(device, caps);
    else
        canvas_->Begin(device);
    canvas_->SetCaps(caps);
}

bool TRecordingTarget::NewPage() {
    if (Failing(QStringLiteral("NewPage"))) return false;
    events_ << QStringLiteral("page");
    StartPage();
    return true;
}

bool TRecordingTarget::EndJob() {
    if (Failing(QStringLiteral("EndJob"))) return false;
    events_ << QStringLiteral("end");
    if (canvas_) canvas_->End();
    canvas_.reset();
    active_ = false;
    return true;
}

void TRecordingTarget::AbortJob() {
    events_ << QStringLiteral("abort");
    if (canvas_) canvas_->End();
    canvas_.reset();
    active_ = false;
}

TCanvas* TRecordingTarget::Canvas() {
    return canvas_.get();
}
