/*
 * Widget that paints its TQDDib scaled into the control: FittedRect computes the aspect-kept
 * rectangle, paintEvent fills the background and draws the picture there, and PreviewCopy
 * stretches the picture to that same size.
 */
#include "pictures/dialogs/TFilterPic.h"

#include "platform/DIBImaging.h"
#include "platform/ImagingError.h"
#include "platform/Rounding.h"

#include <QPainter>
#include <QtDebug>
#include <cstdlib>

namespace {

// a × b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    if (c == 0) return 0;
    const qint64 n = qint64(a) * b;
    // Rounds the magnitude, then restores the sign, so MulDiv(-7, 1, 2) gives -4; the 64-bit
    // product keeps a × b from overflowing int.
    const qint64 q = (std::llabs(n) + std::llabs(c) / 2) / std::llabs(c);
    return int(((n < 0) != (c < 0)) ? -q : q);
}

} // namespace

TFilterPic::TFilterPic(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    dib_.OnChange = [this] {
        zoom_ = 1.0;
        update();
    };
}

void TFilterPic::SetZoom(double zoom) {
    // Written as !(zoom > 0) so that NaN is refused along with zero and negatives.
    if (!(zoom > 0)) return;
    zoom_ = zoom;
    update();
}

void TFilterPic::SetBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

QRect TFilterPic::FittedRect() const {
    const int pw = dib_.Width(), ph = dib_.Height();
    if (dib_.IsEmpty() || pw <= 0 || ph <= 0) return {};
    int w = width();
    // Fits the width first and, if the height then overflows, fits the height. Control 400×300,
    // picture 800×400: h = 200, so 400×200 at (0, 50); zoom 0.5 makes it 200×100 at (100, 100).
    int h = MulDiv(width(), ph, pw);
    if (h > height()) {
        w = MulDiv(height(), pw, ph);
        h = height();
    }
    w = RoundHalfEven(w * zoom_);
    h = RoundHalfEven(h * zoom_);
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

TPackedDIB TFilterPic::PreviewCopy() const {
    const QRect fitted = FittedRect();
    if (fitted.width() <= 0 || fitted.height() <= 0) return {};
    try {
        return StretchDIB(dib_.DIB(), fitted.width(), fitted.height());
    } catch (const TImagingError& e) {
        qWarning("no preview of the picture: %s", e.what());
        return {};
    }
}

void TFilterPic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    dib_.Draw(painter, FittedRect());
}
