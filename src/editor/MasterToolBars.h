#pragma once

#include "editor/DesignTools.h"

#include <QHash>
#include <QObject>
#include <functional>

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;
class TChild;
class TMaster;

// The main window's bars: the tool bar (panToolbar) with the commands that have a place on it and
// the pen, fill, font and grid controls between them, the tool panel (panWerkzeug) and the colour
// bar (Farbleiste). It keeps what the bars hold for new figures and applies a choice to the
// selection of the current design as well.
class TMasterToolBars : public QObject {
public:
    // Tool-panel buttons go into the main window's actions by name, as the commands do.
    TMasterToolBars(TMaster& master, QHash<QString, QAction*>& actions);

    // Builds the three bars; the commands' actions must exist.
    void Build();
    // Enables the controls that need a document, presses the active view's tool and shows the font
    // of the selected texts (what new text gets when none is selected).
    void Refresh(TChild* child);

    const TToolDefaults& Defaults() const { return defaults_; }
    void ApplyPenColour(uint32_t colour);
    void ApplyFillColour(uint32_t colour);
    void ApplyFontColour(uint32_t colour);
    void ApplyPenWidth(float width);
    // The colour and width dialogs behind the menu commands.
    void AskPenColour();
    void AskFillColour();
    void AskPenWidth();
    // A font-style button (TFigure::StyleBold ...) was switched.
    void SetTextStyle(uint8_t bit, bool on);
    // The styles the buttons show: those all selected texts have, else what new text gets.
    uint8_t ShownTextStyle() const;
    // A text-alignment button was pressed: horizontal left 0 .. justified 3, vertical top 0 .. bottom 2.
    void SetTextAlignment(bool horizontal, int value);

    // The active view takes the tool; the panel shows the tool it has.
    void SelectTool(int tag);
    // Presses the tool panel's button of the tool.
    void ShowTool(int tag);
    void SetGridWidth(double millimetres);
    // After the language table has set the bars' hints: the tools are named by their hints, and
    // the grid width button shows the chosen width again.
    void AfterTranslate();

private:
    void ShowGridWidth();
    void BuildToolBar();
    void BuildToolPanel();
    void BuildColourBar();
    QMenu* ColourMenu(const QString& name, std::function<void(uint32_t)> apply, bool offerNone);
    QToolButton* PopupButton(const QString& name, const QString& icon, const QString& tip, QMenu* menu);
    // The tool-bar controls that are no commands, at their place in the order of the commands.
    void AddControl(int order);
    void AfterFormatChange();
    // The font boxes show a font name and size; empty for none (texts that differ).
    void ShowFont(const QString& name, int size);

    TMaster& master_;
    QHash<QString, QAction*>& actions_;
    TToolDefaults defaults_;
    QToolBar* toolBar_ = nullptr;
    QToolBar* toolPanel_ = nullptr;
    QToolBar* colourBar_ = nullptr;
    QActionGroup* tools_ = nullptr;
    QFontComboBox* fontName_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    QToolButton* gridWidthButton_ = nullptr;
    QActionGroup* gridWidths_ = nullptr;
    QToolButton* penWidthButton_ = nullptr;
    bool gridWidthChosen_ = false;
    QList<QWidget*> documentControls_;
};
