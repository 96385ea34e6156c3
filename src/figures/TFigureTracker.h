#pragma once

#include <QPoint>
#include <Qt>
#include <optional>

class TScaleCanvas;

// The handles a selected figure shows. Each figure class creates its own kind (CreateTracker);
// the figure base only switches it on and off, draws it and asks it about the cursor and the drag.
class TFigureTracker {
public:
    virtual ~TFigureTracker() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    virtual void Draw(TScaleCanvas& canvas) = 0;
    // True while the rotation handle is being dragged.
    virtual bool RotationMode() const = 0;
    // The cursor over one of the handles at the device point, or none.
    virtual std::optional<Qt::CursorShape> CursorAt(const QPoint& point) const = 0;
};
