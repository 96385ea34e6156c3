/*
 * Records a print job as one QPicture per page. A single canvas is kept across pages and is
 * rebound to each new picture through Begin. BeginJob always opens the first page. NewPage
 * finishes the current picture and opens the next, and EndJob finishes the last one. Finished
 * pages pile up in pages_ until the next BeginJob clears them.
 */
#include "print/TPicturePagesTarget.h"

#include "platform/TPainterCanvas.h"

#include <cmath>

TPicturePagesTarget::TPicturePagesTarget(int dpi) : dpi_(dpi) {}

TPicturePagesTarget::~TPicturePagesTarget() = default;

bool TPicturePagesTarget::BeginJob(const QString&, const QSizeF& pageMM) {
    // Any earlier job is aborted first, which drops its unfinished page.
    AbortJob();
    ClearError();
    const auto extent = [&](double mm) {
        // A non-finite or non-positive extent becomes 1 dot, and anything over 10000 mm is capped.
        // For example, 100 mm at 96 dpi is 377.95, so 378.
        return std::isfinite(mm) && mm > 0 ? int(std::lround(std::min(mm, 10000.0) / 25.4 * dpi_)) : 1;
    };
    pageSize_ = QSize(extent(pageMM.width()), extent(pageMM.height()));
    pages_.clear();
    active_ = true;
    StartPage();
    return true;
}

void TPicturePagesTarget::StartPage() {
    current_ = std::make_unique<QPicture>();
    current_->setBoundingRect(QRect(QPoint(0, 0), pageSize_));
    if (!canvas_) {
        TDeviceCaps caps;
        caps.DpiX = caps.DpiY = dpi_;
        caps.Metafile = true;
        caps.Size = pageSize_;
        canvas_ = std::make_unique<TPainterCanvas>(current_.get(), caps);
    } else {
        canvas_->Begin(current_.get());
    }
}

void TPicturePagesTarget::FinishPage() {
    canvas_->End();
    // Set again after drawing so that each stored page reports the whole page size.
    current_->setBoundingRect(QRect(QPoint(0, 0), pageSize_));
    pages_.push_back(std::move(*current_));
    current_.reset();
}

bool TPicturePagesTarget::NewPage() {
    if (!active_) return Fail(QStringLiteral("No print job has been started."));
    FinishPage();
    StartPage();
    return true;
}

bool TPicturePagesTarget::EndJob() {
    if (!active_) return Fail(QStringLiteral("No print job has been started."));
    FinishPage();
    canvas_.reset();
    active_ = false;
    return true;
}

void TPicturePagesTarget::AbortJob() {
    if (canvas_) canvas_->End();
    canvas_.reset();
    current_.reset();
    active_ = false;
}

TCanvas* TPicturePagesTarget::Canvas() {
    return canvas_.get();
}
