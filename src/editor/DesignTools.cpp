#include "editor/DesignTools.h"
#include "editor/dialogs/TPictureFileDialog.h"

#include "figures/FigureDialogs.h"
#include "figures/IFigureDesign.h"
#include "figures/LegacyTextUpgrade.h"
#include "figures/TBarcode.h"
#include "figures/TBild32.h"
#include "figures/TCharSymbol.h"
#include "figures/TEllipse.h"
#include "figures/TFieldText.h"
#include "figures/TFigureHost.h"
#include "figures/TLinie.h"
#include "figures/TRTFText.h"
#include "figures/TRechteck.h"
#include "figures/TRotateRTFText.h"
#include "figures/TText.h"
#include "figures/TZaehlerfeld.h"
#include "platform/BusyIndicator.h"
#include "platform/ColorRef.h"
#include "render/TScaleCanvas.h"

#include <algorithm>
#include <cmath>

#include <type_traits>

namespace {

void ApplyPen(TFigure& figure, const TToolDefaults& defaults) {
    figure.SetLineColor(defaults.PenColor);
    figure.SetLineWidth(defaults.PenWidth);
}

template <class T> std::unique_ptr<TFigure> CreateLine(const TToolCreation& c) {
    auto figure = std::make_unique<T>(c.owner);
    figure->SetFromDeviceRect(c.start.x(), c.start.y(), c.end.x(), c.end.y());
    ApplyPen(*figure, c.defaults);
    return figure;
}

template <class T> std::unique_ptr<TFigure> CreateFilled(const TToolCreation& c) {
    std::unique_ptr<TFigure> figure = CreateLine<T>(c);
    figure->SetFillColor(c.defaults.FillColor);
    return figure;
}

// A text figure of the rubber band with the tool bar's font and alignment, in the design it is
// made for (its dialog shows that design's fields and variables).
template <class T> std::unique_ptr<T> CreateText(const TToolCreation& c) {
    auto figure = std::make_unique<T>(c.owner);
    figure->SetDesign(c.owner ? c.owner->CurrentDesign() : nullptr);
    figure->SetFromDeviceRect(c.start.x(), c.start.y(), c.end.x(), c.end.y());
    const TToolDefaults& d = c.defaults;
    figure->SetFontName(d.EffectiveFontName());
    figure->SetFontSize(d.EffectiveFontSize());
    figure->SetFontStyle(uint8_t((d.Bold ? TFigure::StyleBold : 0) | (d.Italic ? TFigure::StyleItalic : 0) |
                                 (d.Underline ? TFigure::StyleUnderline : 0)),
                         0);
    figure->SetFontColor(d.FontColor);
    figure->SetTextAlign(d.HorizontalAlign, d.VerticalAlign);
    return figure;
}

// A plain text is asked for as one, then continues as the rich text that reading it from a file
// makes of it: it looks the same before saving and after reopening.
std::unique_ptr<TFigure> CreatePlainText(const TToolCreation& c) {
    std::unique_ptr<TText> figure = CreateText<TText>(c);
    if (!figure->EditText()) return nullptr;
    std::unique_ptr<TFigure> rich = UpgradePlainText(std::move(figure));
    if (c.clicked) static_cast<TRTFText&>(*rich).FitToContent();
    return rich;
}

// A field dropped from the field panel shows that field at once; the tool asks for the field.
std::unique_ptr<TFigure> CreateFieldText(const TToolCreation& c) {
    std::unique_ptr<TFieldText> figure = CreateText<TFieldText>(c);
    if (c.fieldIndex >= 0) {
        const QStringList ids = figure->Design() ? figure->Design()->FieldIds() : QStringList();
        if (c.fieldIndex >= ids.size()) return nullptr;
        figure->SetFieldId(ids.at(c.fieldIndex));
        return figure;
    }
    if (!figure->EditField()) return nullptr;
    return figure;
}

std::unique_ptr<TFigure> CreateSymbol(const TToolCreation& c) {
    auto figure = std::make_unique<TCharSymbol>(c.owner);
    figure->SetDesign(c.owner ? c.owner->CurrentDesign() : nullptr);
    figure->SetFromDeviceRect(c.start.x(), c.start.y(), c.end.x(), c.end.y());
    ApplyPen(*figure, c.defaults);
    figure->SetFillColor(c.defaults.FillColor);
    if (!figure->ChooseSymbol()) return nullptr;
    return figure;
}

// The tool bar's font as the character properties of a rich text.
TRTFProperty ToolFont(const TToolDefaults& d) {
    TRTFProperty p;
    p.Name = d.EffectiveFontName();
    p.Size = d.EffectiveFontSize();
    p.Color = ColorFromRef(d.FontColor);
    p.Style = (d.Bold ? TRTFProperty::Bold : 0) | (d.Italic ? TRTFProperty::Italic : 0) |
              (d.Underline ? TRTFProperty::Underline : 0);
    return p;
}

// A rich text of the class in the dragged box with the tool bar's font and alignment, kept only
// when its dialog is confirmed.
template <class T> std::unique_ptr<TFigure> CreateRichText(const TToolCreation& c) {
    auto figure = std::make_unique<T>(c.owner);
    figure->SetDesign(c.owner ? c.owner->CurrentDesign() : nullptr);
    figure->SetFromDeviceRect(c.start.x(), c.start.y(), c.end.x(), c.end.y());
    figure->SetCharProperty(ToolFont(c.defaults));
    figure->SetTextAlign(c.defaults.HorizontalAlign, c.defaults.VerticalAlign);
    if constexpr (std::is_same_v<T, TZaehlerfeld>) figure->SetPlainText(QStringLiteral("Zählerfeld"));
    if (!RunFigureDialog(*figure)) return nullptr;
    if (c.clicked) figure->FitToContent();
    return figure;
}

// A barcode in the rubber band, kept only when its dialog is confirmed (which sizes it to the symbol).
std::unique_ptr<TFigure> CreateBarcode(const TToolCreation& c) {
    auto figure = std::make_unique<TBarcode>(c.owner);
    figure->SetDesign(c.owner ? c.owner->CurrentDesign() : nullptr);
    figure->SetFromDeviceRect(c.start.x(), c.start.y(), c.end.x(), c.end.y());
    if (!figure->Edit()) return nullptr;
    return figure;
}

constexpr ToolKind Draw = ToolKind::Draw;

// A picture from the file the user picks, fitted into the rubber band; null when cancelled or
// when the file cannot be read (the figure has said so).
std::unique_ptr<TFigure> CreatePicture(const TToolCreation& c) {
    const QString file = TPictureFileDialog::GetPictureFile(c.dialogParent);
    if (file.isEmpty()) return nullptr;
    return CreatePictureFromFile(c, file);
}
using enum ToolRubber;

// Tools without a creator wait for their figure kind; filling it in here switches the tool on.
const DesignToolInfo kTools[] = {
    {ToolArrow, "cmdPfeil", "tool-arrow", "Auswählen und verschieben", 0, ToolKind::Select, None, nullptr},
    {ToolLine, "cmdLinie", "tool-line", "Linie zeichnen", 101, Draw, Line, &CreateLine<TLinie>},
    {ToolRectangle, "cmdRechteck", "tool-rectangle", "Rechteck zeichnen", 102, Draw, Rectangle,
     &CreateFilled<TRechteck>},
    {ToolEllipse, "cmdKreis", "tool-ellipse", "Ellipse zeichnen", 103, Draw, Ellipse, &CreateFilled<TEllipse>},
    {ToolText, "cmdText", "tool-text", "Text einfügen", 104, Draw, Rectangle, &CreatePlainText},
    {ToolPicture, "cmdPicture", "tool-picture", "Bild einfügen", 107, Draw, Rectangle, &CreatePicture},
    {ToolCircleText, "cmdRotateText", "tool-circle-text", "Kreistext einfügen", 109, Draw, Rectangle,
     &CreateRichText<TRotateRTFText>},
    {ToolDirectory, "cmdDirOutline", "tool-directory", "Verzeichnisliste einfügen", 110, Draw, Rectangle, nullptr},
    {ToolZoom, "cmdZoomRect", "tool-zoom", "Zoom (mit Strg verkleinern)", 111, ToolKind::Zoom, Rectangle, nullptr},
    {ToolFieldText, "cmdFieldText", "tool-field-text", "Feldtext einfügen", 112, Draw, Rectangle, &CreateFieldText},
    {ToolRichText, "cmdRTF", "tool-rich-text", "RTF-Text einfügen", 104, Draw, Rectangle, &CreateRichText<TRTFText>},
    {ToolWordart, "cmdWordart", "tool-wordart", "Wordart einfügen", 115, Draw, Rectangle, nullptr},
    {ToolBarcode, "cmdBarcode", "tool-barcode", "Barcode einfügen", 116, Draw, Rectangle, &CreateBarcode},
    {ToolCreative, "cmdCreativ", "tool-creative", "Kreativ-Bild einfügen", 107, Draw, Rectangle, nullptr},
    {ToolSymbol, "cmdSymbol", "tool-symbol", "Symbol einfügen", 118, Draw, Rectangle, &CreateSymbol},
    {ToolTrackTable, "cmdTrackTabelle", "tool-track-table", "Titelliste einfügen", 119, Draw, Rectangle, nullptr},
    {ToolClipart, "cmdClipart", "tool-clipart", "ClipArt einfügen", 107, Draw, Rectangle, nullptr},
    {ToolTable, "cmdRTFTabelle", "tool-table", "Tabelle einfügen", 120, Draw, Rectangle, nullptr},
    {ToolCounter, "cmdZaehlerfeld", "tool-counter", "Zählerfeld einfügen", 121, Draw, Rectangle,
     &CreateRichText<TZaehlerfeld>},
    {ToolIndexPrint, "cmdIndexPrint", "tool-index-print", "Indexprint einfügen", 107, Draw, Rectangle, nullptr},
    {ToolAutoShape, "cmdAutoShape", "tool-autoshape", "AutoForm zeichnen", 114, Draw, AutoShape, nullptr},
};

} // namespace

std::unique_ptr<TFigure> CreatePictureFromFile(const TToolCreation& c, const QString& file) {
    auto figure = std::make_unique<TBild32>(c.owner);
    figure->SetDesign(c.owner ? c.owner->CurrentDesign() : nullptr);
    const bool loaded = [&] {
        BusyScope busy;
        return figure->LoadFromFile(file);
    }();
    if (!loaded) return nullptr;
    figure->SetFromDeviceRect(c.start.x(), c.start.y(), c.end.x(), c.end.y());
    TScaleCanvas* view = c.owner ? c.owner->ViewCanvas() : nullptr;
    // A click without a drag: the picture at its size on the screen, at most 100 mm, about the point.
    if (view && (std::abs(c.end.x() - c.start.x()) < 3 || std::abs(c.end.y() - c.start.y()) < 3)) {
        const double w = std::max(1, figure->PictureWidth()), h = std::max(1, figure->PictureHeight());
        const double mm = 25.4 / TCustomScaler::ScreenDpiX();
        const double f = std::min(1.0, 100.0 / (std::max(w, h) * mm));
        figure->SetCenterX(view->DevToX(c.start.x()));
        figure->SetCenterY(view->DevToY(c.start.y()));
        figure->SetWidth(w * mm * f);
        figure->SetHeight(h * mm * f);
    }
    figure->FitToPicture();
    figure->GeometryChanged();
    return figure;
}

std::span<const DesignToolInfo> DesignTools() {
    return kTools;
}

const DesignToolInfo* FindDesignTool(int tag) {
    for (const DesignToolInfo& tool : kTools)
        if (tool.tag == tag) return &tool;
    return nullptr;
}

bool ToolAvailable(const DesignToolInfo& tool) {
    return tool.kind != ToolKind::Draw || tool.create != nullptr;
}

bool ToolAvailable(int tag) {
    const DesignToolInfo* tool = FindDesignTool(tag);
    return tool && ToolAvailable(*tool);
}
