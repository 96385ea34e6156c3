#pragma once

#include "editor/DesignTools.h"

#include <QPointF>
#include <QString>
#include <optional>

class TEtikett;
enum class TFigureCommand;

// What a document window needs of the main window that holds it: the tool bar's current settings,
// the view switches, the command-state refresh, the status bar and the recent files.
class IChildFrame {
public:
    virtual ~IChildFrame() = default;
    // Pen, fill and font settings of the tool bar, taken by new figures.
    virtual TToolDefaults ToolDefaults() const = 0;
    virtual bool GridShown() const = 0;
    virtual bool PrinterMarginsShown() const = 0;
    virtual bool UsageHintShown() const = 0;
    // While the main window is being moved or resized, views draw wire frames.
    virtual bool MainWindowSizing() const = 0;
    // Field texts show the names of their fields instead of the values.
    virtual bool FieldNamesShown() const = 0;
    // Posts one refresh of every command's enabled and checked state.
    virtual void RefreshCommandStates() = 0;
    virtual void ShowStatusText(const QString& text) = 0;
    // The status bar's pointer position: millimetres from the label's top left corner, or none
    // when the pointer is off the view.
    virtual void ShowPointerPosition(const std::optional<QPointF>& millimetres) = 0;
    // Presses the tool panel's button of the tool.
    virtual void ToolChanged(int tag) = 0;
    // The dialogs of figure commands (pen, fill, text, font, properties ...).
    virtual void RunFigureCommand(TFigureCommand command) = 0;
    // A document was saved under the path.
    virtual void DocumentSaved(const QString& path) = 0;
    // The sheet of a document changed: the menu items of the back side and the turned sheet follow.
    virtual void SheetChanged(const TEtikett& sheet) = 0;
};
