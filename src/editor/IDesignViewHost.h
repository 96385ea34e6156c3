#pragma once

#include "editor/DesignTools.h"
#include "editor/PrinterMargins.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <optional>

class TEinzelEtikett;
class TLabelDocument;

// Figure commands whose dialogs the document window owns: the context menu and a double click
// ask for them.
enum class TFigureCommand {
    PenWidth,
    PenColor,
    Fill,
    EditText, // the text editing of the one selected figure
    Font,
    Alignment,
    Properties, // the properties dialog of the selection
    Field,      // the field of the one selected field text
    PictureEffects,
};

// What the design view needs of the document window that holds it, and of the main window
// behind that.
class IDesignViewHost {
public:
    virtual ~IDesignViewHost() = default;

    virtual TLabelDocument& Document() = 0;
    // The design being edited; none when the document window has no design tab left.
    virtual TEinzelEtikett* ActiveDesign() = 0;
    virtual void MarkModified() = 0;
    // The main window's commands enable and check themselves anew.
    virtual void RefreshCommandStates() = 0;
    // The status bar's text; empty clears it.
    virtual void ShowStatusText(const QString& text) = 0;
    // What the tool bar holds for new figures.
    virtual TToolDefaults ToolDefaults() const = 0;
    // The grid button, and the printer-margin button when it is down and enabled.
    virtual bool GridShown() const = 0;
    virtual bool PrinterMarginsShown() const = 0;
    virtual TPrinterMargins PrinterMargins() const = 0;
    // The stock's usage hint (its description under the label) is shown.
    virtual bool UsageHintShown() const { return true; }
    // True while the main window is being moved or resized: the figures draw as wire frames.
    virtual bool MainWindowSizing() const = 0;
    // The view chose another tool itself (a key, or the arrow after drawing).
    virtual void ToolChanged(int tag) = 0;
    virtual void RunFigureCommand(TFigureCommand command) = 0;
    // A field of the field panel was dropped at the device point of the view.
    virtual void DropField(int fieldIndex, const QPoint& devicePoint) = 0;
    // Picture files dropped onto the design at the device point.
    virtual void DropPictureFiles(const QStringList& /*files*/, const QPoint& /*devicePoint*/) {}
    // The mouse pointer moved over the view to a point of the label (millimetres from its top left
    // corner), or left the view (none).
    virtual void PointerMoved(const std::optional<QPointF>& /*millimetres*/) {}
    // The view shows the label at another zoom.
    virtual void ZoomChanged() {}
};
