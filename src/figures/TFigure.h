#pragma once

#include "figures/TFigureHost.h"
#include "figures/TFigureTracker.h"
#include "platform/TRect.h"

#include <QJsonObject>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class IFigureDesign;
class IFigureGroup;
class TDataRecordSource;
class TFigureHost;
class TFigureStream;
class TFillData;
class TMyMemIniFile;
class TQDUndoStream;
class TRegion;
class TRegionScaleCanvas;
class TScaleCanvas;

// The base of every element of a design: a box given by its centre, width and height and turned
// by Angle degrees about its centre (millimetres, y downward, positive angles clockwise).
//
// The virtual operations keep the order in which every figure class implements them. Figures reach
// their window only through their owner (TFigureHost); without a view they still load, measure,
// draw onto any canvas and print.
class TFigure {
public:
    // In-memory class codes (the file uses class bytes, see ClassByte).
    enum : uint8_t {
        KindFigure = 0,
        KindLinie = 1,
        KindRechteck = 2,
        KindEllipse = 3,
        KindText = 4,
        KindBild = 5,
        KindFigureGroup = 6,
        KindRotateText = 7,
        KindDirOutline = 8,
        KindFieldText = 9,
        KindRTFText = 10,
        KindRotateRTFText = 11,
        KindBild32 = 12,
        KindAutoForm = 13,
        KindWordart = 14,
        KindBarcode = 15,
        KindDirOutline2 = 16,
        KindCharSymbol = 17,
        KindTracktabelle = 18,
        KindRTFTabelle = 19,
        KindZaehlerfeld = 20,
    };
    static constexpr int kKindCount = 21;

    // Font style bits of SetFontStyle.
    enum : uint8_t { StyleBold = 1, StyleItalic = 2, StyleUnderline = 4, StyleStrikeOut = 8 };

    // Without an owner the figure is free-standing (tests, clipboard conversion).
    explicit TFigure(TFigureHost* owner);
    virtual ~TFigure();
    TFigure(const TFigure&) = delete;
    TFigure& operator=(const TFigure&) = delete;

    TFigureHost* Owner() const { return owner_; }
    // The design that holds the figure (directly or in a group); none while the figure stands
    // alone (clipboard, a figure being built, tests).
    IFigureDesign* Design() const { return design_; }
    virtual void SetDesign(IFigureDesign* design) { design_ = design; }
    uint8_t Kind() const { return kind_; }
    bool Selected() const { return selected_; }
    // The class name as the program calls it ("TRechteck") and its byte in label files. Every
    // class states both, and its kind, as constants that its registry row reads; the base is the
    // empty record.
    static constexpr uint8_t kClassByte = 2;
    static constexpr const char* kClassName = "TFigure";
    static constexpr uint8_t kKind = KindFigure;
    virtual const char* ClassName() const { return kClassName; }
    virtual uint8_t ClassByte() const { return kClassByte; }
    // The group interface of a group figure; none for every other class.
    virtual IFigureGroup* AsGroup() { return nullptr; }
    // Pixel data of a 32-bit picture, for the undo step of picture effects.
    virtual bool HasPixelData() const { return false; }
    virtual QByteArray SavePixelData() const { return {}; }
    virtual void LoadPixelData(const QByteArray&) {}

    double CenterX() const { return centerX_; }
    double CenterY() const { return centerY_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    double Angle() const { return angle_; }
    double Reserved1() const { return reserved1_; }
    double Reserved2() const { return reserved2_; }
    // The tracker, created by CreateTracker on first use; none for classes without handles.
    TFigureTracker* Tracker();

    // --- the figure operations, in their fixed order

    // Creates the class's tracker and hooks its drag events to the figure; the base has none.
    virtual std::unique_ptr<TFigureTracker> CreateTracker() { return nullptr; }
    // Passes the current geometry to the tracker; nothing in the base.
    virtual void UpdateTracker() {}
    // Refreshes derived state (transforms, corner points) after every change of centre, size or angle.
    virtual void GeometryChanged() {}
    virtual void SetCenterX(double x);
    virtual void SetCenterY(double y);
    virtual void SetHeight(double h); // a height not above 0 is stored as 0
    virtual void SetWidth(double w);  // a negative width is stored as 0
    virtual void SetAngle(double a);  // reduced into [0, 360); a value that is not finite becomes 0
    // Edges of the unrotated box; setting one moves the centre.
    virtual double GetLeft() const { return centerX_ - width_ / 2; }
    virtual void SetLeft(double x) { SetCenterX(x + width_ / 2); }
    virtual double GetTop() const { return centerY_ - height_ / 2; }
    virtual void SetTop(double y) { SetCenterY(y + height_ / 2); }
    virtual double GetRight() const { return centerX_ + width_ / 2; }
    virtual void SetRight(double x) { SetCenterX(x - width_ / 2); }
    virtual double GetBottom() const { return centerY_ + height_ / 2; }
    virtual void SetBottom(double y) { SetCenterY(y - height_ / 2); }
    // A drag of the handles starts: records the undo step and remembers geometry and paint rectangle.
    virtual void BeginTrack();
    // The drag was abandoned (or changed nothing): the figure is as it was, and the undo step that
    // BeginTrack recorded is forgotten.
    virtual void CancelTrack();
    // The drag ended with the figure changed: its undo step stays.
    void EndTrack() { trackStepDesign_ = nullptr; }
    // The device bounds on the view's canvas (empty without a view).
    virtual TRect GetBounds() const;
    // The bounds plus what the pen adds.
    virtual TRect GetPaintRect() const { return GetBounds(); }
    // Sets the box from two device points of the view (a rubber band); angle 0.
    virtual void SetFromDeviceRect(int x1, int y1, int x2, int y2);
    // Moves the centre by the device distance from oldPoint to newPoint.
    virtual void MoveByDevice(const QPoint& newPoint, const QPoint& oldPoint);
    // Marks the paint rectangle, grown by 20 device units, as needing a repaint in the view.
    virtual void Invalidate();
    // Draws into the design view.
    virtual void Draw() {}
    // Draws onto an export target's scale canvas.
    virtual void DrawToExport(TScaleCanvas&) {}
    // Draws onto a printer or preview canvas; classes check MayPrint first.
    virtual void Print(TRegionScaleCanvas&, IFigureDesign*) {}
    // Whether the device point of the view hits the figure.
    virtual bool HitTest(const QPoint&) const { return false; }
    virtual void SetSelected(bool selected);
    virtual void Select();
    virtual void Deselect();
    virtual void DrawTracker();
    virtual void Repaint() { Invalidate(); }
    // Record: the class byte, then the fields of every class level from the base down.
    void WriteRecord(TFigureStream& stream) const;
    virtual void WriteFields(TFigureStream& stream) const;
    virtual void ReadFields(TFigureStream& stream);
    // "ClassName", "CenterX", "CenterY", "Width", "Height", "Angle" into the section, numbers
    // rounded to two decimals.
    virtual void ExportGeometry(TMyMemIniFile& ini, const QString& section) const;
    // The position dialog through the owner; true when confirmed and applied.
    virtual bool EditPosition();
    // Property setters: false when the class has no such property; classes that have it change
    // it, repaint and return true. Colours are colour references (0x00BBGGRR); 1 and -1 mean none.
    virtual bool SetLineColor(uint32_t) { return false; }
    virtual bool SetLineWidth(float) { return false; }
    virtual bool SetLineStyle(uint8_t) { return false; }
    virtual bool SetFillColor(uint32_t) { return false; }
    virtual bool SetFillStyle(uint8_t) { return false; }
    virtual bool SetFontName(const QString&) { return false; }
    virtual bool SetFontSize(int) { return false; }
    virtual bool SetFontStyle(uint8_t /*style*/, int /*extra*/) { return false; }
    // Switches one style (StyleBold, StyleItalic or StyleUnderline) on or off, the others as they
    // are; in a rich text for every character.
    virtual bool SetFontStyleBit(uint8_t /*bit*/, bool /*on*/) { return false; }
    virtual bool SetFill(const TFillData&) { return false; }
    virtual bool SetFontColor(uint32_t) { return false; }
    virtual bool SetTextAlign(int /*horizontal*/, int /*vertical*/) { return false; }
    // The font of the figure's text as the format bar shows it: its name, size in points and style
    // bits (StyleBold, StyleItalic, StyleUnderline; a rich text's first character's); false for
    // figures without text.
    virtual bool TextFont(QString& /*name*/, int& /*size*/, uint8_t& /*style*/) const { return false; }
    virtual void MoveBy(double dx, double dy);
    virtual void RotateBy(double delta);
    virtual void ResizeBy(double dw, double dh); // never below 0
    // A new figure of the same class for the same owner, filled by Assign; none in the base.
    virtual std::unique_ptr<TFigure> Clone() const { return nullptr; }
    // Copies centre, size, the reserved values and the angle; classes copy their own fields after.
    virtual void Assign(const TFigure& source);
    // The undo snapshot: the seven geometry doubles raw, then each class's own fields.
    virtual void SaveState(TQDUndoStream& stream) const;
    virtual void LoadState(TQDUndoStream& stream);
    // The outline with the canvas's current pen (rubber bands, wire frames); nothing in the base.
    virtual void DrawOutline(TScaleCanvas&) {}
    // Draws onto any scale canvas after selecting the area clip (SelectAreaClip).
    virtual void PaintClipped(TScaleCanvas&) {}
    // The device bounding box of the (turned) figure on the canvas; empty in the base.
    virtual TRect GetBoundsOn(TScaleCanvas&) const { return TRect(); }
    virtual void ApplyDataRecord(const TDataRecordSource&) {}
    // The labels of this print job on which the figure's data value could not be shown (a barcode
    // value its symbology refuses).
    virtual int RefusedMergeValues() const { return 0; }
    // A print job or a preview starts and ends; between them BeginLabel and EndLabel enclose
    // every label printed.
    virtual void StartPrintJob(bool /*preview*/) {}
    virtual void EndPrintJob(bool /*preview*/) {}
    virtual void BeginLabel() {}
    virtual void EndLabel() {}

    // --- shared services

    // The visual box: the size of GetBoundsOn on the shared measuring canvas in millimetres, about
    // the centre. Setting an edge moves the centre.
    double VisualWidth() const;
    double VisualHeight() const;
    double VisualLeft() const { return centerX_ - VisualWidth() / 2; }
    double VisualRight() const { return centerX_ + VisualWidth() / 2; }
    double VisualTop() const { return centerY_ - VisualHeight() / 2; }
    double VisualBottom() const { return centerY_ + VisualHeight() / 2; }
    void SetVisualLeft(double x) { SetCenterX(x + VisualWidth() / 2); }
    void SetVisualRight(double x) { SetCenterX(x - VisualWidth() / 2); }
    void SetVisualTop(double y) { SetCenterY(y + VisualHeight() / 2); }
    void SetVisualBottom(double y) { SetCenterY(y - VisualHeight() / 2); }

    // Prints the figure, turning it for a canvas that prints the sheet turned by 90 degrees; the
    // figure is back at its place afterwards, also when printing fails.
    static void PrintFigure(TFigure& figure, TRegionScaleCanvas& canvas, IFigureDesign* design);

    // The figure as the command-line tool's "info" shows it: class, geometry and own fields.
    QJsonObject Describe() const;

    // The scale canvas, created on first use and kept for the program's life, on which visual
    // boxes are measured (a memory surface like the screen).
    static TScaleCanvas& MeasuringCanvas();
    // While a group draws its members they follow the group's clipping decision.
    static bool GroupDrawing() { return groupDrawing_; }
    class GroupDrawingScope {
    public:
        GroupDrawingScope() : previous_(groupDrawing_) { groupDrawing_ = true; }
        ~GroupDrawingScope() { groupDrawing_ = previous_; }
        GroupDrawingScope(const GroupDrawingScope&) = delete;
        GroupDrawingScope& operator=(const GroupDrawingScope&) = delete;

    private:
        bool previous_;
    };

protected:
    // Adds the class's own fields to Describe().
    virtual void DescribeFields(QJsonObject&) const {}
    // The position dialog's switches and the range of its values.
    virtual int PositionSwitches() const { return PositionCenter | PositionSize | PositionAngle; }
    virtual double PositionLimit() const { return 1000; }

    // Area clipping. The index (in list order) of the region holding the device point of the
    // centre on the canvas, or -1.
    int AreaIndex(const TScaleCanvas& canvas, const std::vector<TRegion>& regions) const;
    // Design view: confines the view's canvas to the figure's area while clipping is shown.
    void SelectViewClip() const;
    // Printer and preview: false when clipping is on and the figure lies in no area.
    bool MayPrint(const TRegionScaleCanvas& canvas) const;
    // Any other canvas: confines it to the figure's area while clipping is on.
    void SelectAreaClip(TScaleCanvas& canvas) const;

    // Geometry and paint rectangle as they were when the last drag began.
    struct SavedGeometry {
        float CenterX = 0, CenterY = 0, Width = 0, Height = 0, Angle = 0;
    };
    const SavedGeometry& TrackStart() const { return trackStart_; }
    const TRect& TrackStartPaintRect() const { return trackStartPaintRect_; }

    uint8_t kind_ = KindFigure;

private:
    bool ClippingApplies(bool needChecked) const;

    TFigureHost* owner_;
    IFigureDesign* design_ = nullptr;
    double centerX_ = 0, centerY_ = 0, width_ = 0, height_ = 0;
    double reserved1_ = 0, reserved2_ = 0;
    double angle_ = 0;
    std::unique_ptr<TFigureTracker> tracker_;
    bool trackerCreated_ = false;
    SavedGeometry trackStart_;
    TRect trackStartPaintRect_;
    // The design that recorded the step of the running drag; none when nothing was recorded.
    IFigureDesign* trackStepDesign_ = nullptr;
    bool selected_ = false;

    static inline bool groupDrawing_ = false;
};

// Reduces an angle into [0, 360); values that are not finite become 0.
double NormalizeAngle(double a);
