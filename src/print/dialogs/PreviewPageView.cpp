/*
 * Draws one recorded page stretched to the widget's size. While the widget has at most 40 million
 * device pixels, paintEvent keeps the drawing as a pixmap and copies it to the screen, redrawing
 * only when the pixmap is missing or its size or pixel ratio no longer matches. A larger widget
 * gets the exposed rectangle drawn directly at each paint. SetPage and resizeEvent drop the
 * pixmap, so the next paint builds a fresh one.
 */
#include "print/dialogs/PreviewPageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QtMath>

namespace {

// A larger kept image would pass about 160 MB; such a page is drawn piece by piece instead.
constexpr double kMaxImagePixels = 40e6;

} // namespace

PreviewPageView::PreviewPageView(QWidget* parent) : QWidget(parent) {
    // Each paint covers its whole area, with the pixmap or a white fill, so Qt does not need to
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPageView::SetPage(const QPicture* page, QSize natural) {
    page_ = page;
    // An empty size becomes 1×1, so the scale factors in Draw never divide by zero.
    natural_ = natural.isEmpty() ? QSize(1, 1) : natural;
    image_ = QPixmap();
    update();
}

void PreviewPageView::Draw(QPainter& painter) const {
    if (!page_) return;
    // Maps the natural size onto the widget without keeping the aspect ratio: a 200×300 page in a
    // 400×450 widget scales by 2 across and 1.5 down.
    painter.scale(double(width()) / natural_.width(), double(height()) / natural_.height());
    painter.drawPicture(0, 0, *page_);
}

void PreviewPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QSize device(qCeil(width() * ratio), qCeil(height() * ratio));
    // Example: an 8000×5000 logical widget at ratio 2 needs 16000×10000 = 160 million pixels,
    // which is over the limit, so the direct path is taken.
    if (double(device.width()) * device.height() <= kMaxImagePixels) {
        if (image_.isNull() || image_.size() != device || image_.devicePixelRatio() != ratio) {
            image_ = QPixmap(device);
            image_.setDevicePixelRatio(ratio);
            image_.fill(Qt::white);
            QPainter onImage(&image_);
            Draw(onImage);
        }
        painter.drawPixmap(0, 0, image_);
        return;
    }
    // Drops any kept image so that Image() reports none while the page is drawn directly.
    image_ = QPixmap();
    painter.fillRect(event->rect(), Qt::white);
    painter.setClipRect(event->rect());
    Draw(painter);
}

void PreviewPageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    image_ = QPixmap();
}
