#pragma once

#include "figures/TLinie.h"
#include "figures/TpvFigure.h"

#include <QPoint>

// The thumbnail's line (class byte 4): the segment between the two corners chosen by Falling,
// drawn with the record's pen. Closed figures outline themselves with the same pen.
class TpvLinie : public TpvFigure {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;

    const TLinieRecord& Line() const { return line_; }

protected:
    // The device polyline with the record's pen (width in millimetres, style, colour reference);
    // the pen width goes back to 1 afterwards.
    void StrokeWithPen(TScaleCanvas& canvas, const QPoint* points, int count) const;

private:
    TLinieRecord line_;
};
