#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

class QWidget;
class TFigure;
class TFigureHost;

// The tags of the tool buttons: the tag selects the tool.
enum ToolTag : int {
    ToolArrow = 1,
    ToolLine = 2,
    ToolRectangle = 3,
    ToolEllipse = 4,
    ToolText = 5,
    ToolPicture = 8,
    ToolCircleText = 9,
    ToolDirectory = 10,
    ToolZoom = 11,
    ToolFieldText = 12,
    ToolRichText = 14,
    ToolWordart = 16,
    ToolBarcode = 17,
    ToolCreative = 18,
    ToolSymbol = 19,
    ToolTrackTable = 20,
    ToolClipart = 21,
    ToolTable = 22,
    ToolCounter = 23,
    ToolIndexPrint = 24,
    ToolAutoShape = 25, // the auto-shape menu button
};

// What new figures take from the main window's tool bar.
struct TToolDefaults {
    uint32_t PenColor = 0;  // colour reference 0x00BBGGRR
    float PenWidth = 0.1f;  // millimetres
    uint32_t FillColor = 1; // 1 means no fill
    QString FontName;       // empty: none chosen
    int FontSize = 0;       // 0: none chosen
    uint32_t FontColor = 0;
    bool Bold = false, Italic = false, Underline = false;
    int HorizontalAlign = 0; // left 0, centre 1, right 2, justified 3
    int VerticalAlign = 0;   // top 0, centre 1, bottom 2

    // Arial and 12 when the tool bar has none chosen.
    QString EffectiveFontName() const { return FontName.isEmpty() ? QStringLiteral("Arial") : FontName; }
    int EffectiveFontSize() const { return FontSize > 0 ? FontSize : 12; }
};

// One figure to be created by a drawing tool: the two device points of the view (already
// constrained and snapped), the tool bar's defaults, and a parent for a dialog the tool shows first.
struct TToolCreation {
    TFigureHost* owner = nullptr;
    QPoint start, end;
    TToolDefaults defaults;
    QWidget* dialogParent = nullptr;
    QString autoShapeClass;
    int fieldIndex = -1; // the field of a field text dropped from the field panel
    // Placed with a click rather than dragged: a text takes the size of what it holds.
    bool clicked = false;
};

// Creates the figure, or none when the user cancelled the tool's dialog.
using ToolCreator = std::unique_ptr<TFigure> (*)(const TToolCreation& creation);

enum class ToolKind : uint8_t { Select, Zoom, Draw };

// The outline that follows the mouse while a drawing drag runs.
enum class ToolRubber : uint8_t { None, Line, Rectangle, Ellipse, AutoShape };

// One tool: the only place that knows a tool's button, icon, hint, cursor and figure.
struct DesignToolInfo {
    int tag;
    const char* button; // objectName of its tool button
    const char* icon;   // name for AppIcon
    const char* hint;   // German default of the button's hint
    int cursor;         // tool cursor number; 0 for the arrow, whose cursor follows the figures
    ToolKind kind;
    ToolRubber rubber;
    // None for a drawing tool whose figure kind the program does not have yet: the tool is then
    // unavailable and its button disabled.
    ToolCreator create;
};

std::span<const DesignToolInfo> DesignTools();

// The picture tool's figure for a chosen file, in the rubber band of the creation (a click places
// it at its screen size); null when the file cannot be read, which the figure has reported.
std::unique_ptr<TFigure> CreatePictureFromFile(const TToolCreation& creation, const QString& file);
// The row of a tag, or nullptr.
const DesignToolInfo* FindDesignTool(int tag);
// Whether the tool can be chosen: the arrow, the zoom and every drawing tool with a creator.
bool ToolAvailable(const DesignToolInfo& tool);
bool ToolAvailable(int tag);

// The zoom tool's cursor while Ctrl is held.
constexpr int kZoomOutCursor = 117;
