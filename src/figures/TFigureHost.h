#pragma once

#include "platform/TRect.h"
#include "platform/TRegion.h"

#include <vector>

class IFigureDesign;
class TFigure;
class TScaleCanvas;

// The values of the position dialog: centre, size and angle of a figure's box.
struct TPositionValues {
    double CenterX = 0, CenterY = 0, Width = 0, Height = 0, Angle = 0;
};

// Switches of the position dialog.
enum : int {
    PositionCenter = 1,       // the centre may be edited
    PositionSize = 2,         // width and height may be edited
    PositionProportional = 4, // width and height, keeping their ratio
    PositionAngle = 8,        // the angle may be edited
};

// What a figure knows of the document window that owns its design. Figures load, draw and print
// without any window: the defaults describe a host without a view (nothing to repaint, no area
// clipping shown, no dialogs). The design window and the headless document override what they have.
class TFigureHost {
public:
    virtual ~TFigureHost() = default;

    // The view's scale canvas, the figures' screen canvas; none without a view.
    virtual TScaleCanvas* ViewCanvas() const { return nullptr; }
    // The design whose undo history records changes a figure starts itself (a handle drag).
    virtual IFigureDesign* CurrentDesign() const { return nullptr; }
    // The device regions of the special areas that clip (in list order) for that canvas; for the
    // view's canvas the window's own list.
    virtual std::vector<TRegion> AreaClipRegions(const TScaleCanvas&) const { return {}; }
    // Whether the view shows area clipping.
    virtual bool ShowsAreaClipping() const { return false; }
    // The rectangle of the view being repainted (device units).
    virtual TRect RepaintRect() const { return TRect(-32000, -32000, 32000, 32000); }
    // Marks a device rectangle of the view as needing a repaint, without erasing.
    virtual void InvalidateDeviceRect(const TRect&) {}
    // The clip-to-ring command of the main window: clipping applies only while it is visible
    // (the stock has clipping areas) and, for printing, switched on.
    virtual bool ClipToRingVisible() const { return false; }
    virtual bool ClipToRingChecked() const { return false; }
    // The position dialog with the given switches; true when the user confirmed the values.
    virtual bool EditPosition(TPositionValues&, int /*switches*/) { return false; }
    // The main window's "Show fieldnames" switch: field texts show their field's name beside them.
    virtual bool ShowFieldNames() const { return false; }
    // The system beep, for commands that found nothing to do.
    virtual void Beep() {}
};
