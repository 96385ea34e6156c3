/*
 * Draws a millimetre ruler whose pixels line up with a neighbouring view: SetScale gives the
 * pixels per decimetre and the pixel of millimetre 0, and SetMarker moves a highlight line.
 * paintEvent derives a tick spacing and a label spacing from the scale, walks the millimetre
 * values from the first tick at or before pixel 0 to the widget's end, and sizes each tick by what
 * it divides by. The setters repaint only on a real change.
 */
#include "controls/TLWLineal.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>

namespace {

// Candidate spacings of the numbered ticks, in millimetres.
constexpr int kLabelSteps[] = {10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
// Room a number needs along the ruler, in pixels (four digits at the ruler's font).
constexpr int kLabelRoom = 28;

QFont RulerFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(9);
    return font;
}

} // namespace

TLWLineal::TLWLineal(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (orientation_ == Qt::Horizontal) {
        setFixedHeight(Thickness);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(Thickness);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

QSize TLWLineal::sizeHint() const {
    return orientation_ == Qt::Horizontal ? QSize(100, Thickness) : QSize(Thickness, 100);
}

void TLWLineal::SetScale(double pixelsPerDecimetre, int zeroPoint) {
    // Keeps the millimetre scale nonzero, since paintEvent divides by it.
    if (!std::isfinite(pixelsPerDecimetre) || pixelsPerDecimetre <= 0) return;
    if (pixelsPerDecimetre == pixelsPerDecimetre_ && zeroPoint == zeroPoint_) return;
    pixelsPerDecimetre_ = pixelsPerDecimetre;
    zeroPoint_ = zeroPoint;
    update();
}

QRect TLWLineal::MarkerRect(int position) const {
    // The 1-pixel marker line plus a pixel on each side, across the whole ruler.
    return orientation_ == Qt::Horizontal ? QRect(position - 1, 0, 3, height()) : QRect(0, position - 1, width(), 3);
}

void TLWLineal::SetMarker(int position) {
    // Any negative position becomes -1, so hiding an already hidden marker repaints nothing.
    if (position < 0) position = -1;
    if (position == marker_) return;
    // Only the strips of the old and the new marker change.
    if (marker_ >= 0) update(MarkerRect(marker_));
    marker_ = position;
    if (marker_ >= 0) update(MarkerRect(marker_));
}

int TLWLineal::LabelStepMM() const {
    // Example: at 100 pixels per decimetre, 10 and 20 mm span 10 and 20 pixels, under kLabelRoom,
    // while 50 mm spans 50, so 50 is chosen.
    const double perMM = pixelsPerDecimetre_ / 100;
    for (int step : kLabelSteps)
        if (step * perMM >= kLabelRoom) return step;
    return kLabelSteps[std::size(kLabelSteps) - 1];
}

void TLWLineal::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const bool horizontal = orientation_ == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    // The desktop's colours, so that the rulers read on a dark theme as on a light one.
    const QPalette& colours = palette();
    p.fillRect(event->rect(), colours.color(QPalette::Window));
    p.setPen(colours.color(QPalette::Mid));
    // The edge next to the view.
    if (horizontal)
        p.drawLine(0, height() - 1, width(), height() - 1);
    else
        p.drawLine(width() - 1, 0, width() - 1, height());

    const double perMM = pixelsPerDecimetre_ / 100;
    const int labelStep = LabelStepMM();
    // Finer ticks only where they stay apart.
    const int tickStep = perMM >= 3 ? 1 : perMM * 5 >= 4 ? 5 : 10;
    // Rounded down to a multiple of tickStep: zero point 50, 1 pixel per mm and step 5 give -50,
    // the tick at pixel 0.
    const long first = long(std::floor(-zeroPoint_ / perMM / tickStep)) * tickStep;
    const long last = long(std::ceil((length - zeroPoint_) / perMM));

    p.setFont(RulerFont());
    p.setPen(colours.color(QPalette::WindowText));
    for (long mm = first; mm <= last; mm += tickStep) {
        const int pos = zeroPoint_ + int(std::lround(mm * perMM));
        // Label steps are all multiples of 10, so numbered ticks are the longest; a negative mm
        // has remainder 0 on the same multiples, so both sides of zero are marked alike.
        const int tick = mm % labelStep == 0 ? 10 : mm % 10 == 0 ? 7 : mm % 5 == 0 ? 5 : 3;
        if (horizontal)
            p.drawLine(pos, Thickness - 1 - tick, pos, Thickness - 1);
        else
            p.drawLine(Thickness - 1 - tick, pos, Thickness - 1, pos);
        if (mm % labelStep != 0) continue;
        const QString text = QString::number(mm);
        if (horizontal) {
            p.drawText(QRect(pos + 2, 0, kLabelRoom, 11), Qt::AlignLeft | Qt::AlignTop, text);
        } else {
            // Numbers run along the vertical ruler, read from below.
            p.save();
            // After the turn the x axis points up, so the number starts 2 pixels above its tick.
            p.translate(0, pos - 2);
            p.rotate(-90);
            p.drawText(QRect(0, 0, kLabelRoom, 11), Qt::AlignLeft | Qt::AlignTop, text);
            p.restore();
        }
    }

    if (marker_ >= 0) {
        p.setPen(colours.color(QPalette::Highlight));
        if (horizontal)
            p.drawLine(marker_, 0, marker_, height() - 1);
        else
            p.drawLine(0, marker_, width() - 1, marker_);
    }
}
