#pragma once

#include "pictures/TQDDib.h"

#include <QWidget>

// Shows a picture fitted into the control, aspect kept, centred on the background colour, scaled
// by the zoom. A new picture resets the zoom to 1.
class TFilterPic : public QWidget {
    Q_OBJECT
public:
    explicit TFilterPic(QWidget* parent = nullptr);

    TQDDib& Dib() { return dib_; }
    const TQDDib& Dib() const { return dib_; }

    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    QColor BackgroundColor() const { return background_; }
    void SetBackgroundColor(const QColor& color);

    // Where the picture is drawn inside the control.
    QRect FittedRect() const;
    // A new picture reduced to the size it is shown at; empty without a picture.
    TPackedDIB PreviewCopy() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TQDDib dib_;
    double zoom_ = 1.0;
    QColor background_ = Qt::black;
};
