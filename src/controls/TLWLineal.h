#pragma once

#include <QWidget>

// A millimetre ruler along one edge of a zoomable view, 20 pixels thick. Its pixel positions are
// those of the view it lies beside: the view tells it where millimetre 0 lies (ZeroPoint) and how
// many pixels a decimetre takes (PixelsPerDecimetre) after every zoom and scroll. A marker line
// follows the mouse.
class TLWLineal : public QWidget {
    Q_OBJECT
public:
    static constexpr int Thickness = 20;

    explicit TLWLineal(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation Orientation() const { return orientation_; }
    double PixelsPerDecimetre() const { return pixelsPerDecimetre_; }
    int ZeroPoint() const { return zeroPoint_; }
    // Both at once, repainting once; a scale that is not positive and finite is ignored.
    void SetScale(double pixelsPerDecimetre, int zeroPoint);
    // The marker's pixel position; -1 hides it.
    int Marker() const { return marker_; }
    void SetMarker(int position);

    // The millimetre spacing of the numbered ticks at the current scale: 10 mm, or more when the
    // numbers would crowd each other.
    int LabelStepMM() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect MarkerRect(int position) const;

    Qt::Orientation orientation_;
    double pixelsPerDecimetre_ = 378;
    int zeroPoint_ = 0;
    int marker_ = -1;
};
