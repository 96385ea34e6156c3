#pragma once

#include "editor/CommandTable.h"

#include <QMenu>
#include <functional>
#include <utility>
#include <vector>

// The design view's context menu (mnuPopUp), built from the command rows that have a place in it.
// Before it opens, Prepare shows the items whose rule holds.
class TDesignPopupMenu : public QMenu {
    Q_OBJECT
public:
    // Modes: 0 no figure under the mouse (zoom only), 1 a figure just selected, 2 the selection.
    enum Mode { ModeView = 0, ModeFigure = 1, ModeSelection = 2 };

    explicit TDesignPopupMenu(QWidget* parent = nullptr);

    // The item of a command (also in a submenu) by its objectName; none for another name.
    QAction* Action(const QString& name) const;
    // Shows the items whose rule holds for the state, and each submenu that keeps an item.
    void Prepare(const CommandState& state);

    // Runs the command of a chosen item.
    std::function<void(const CommandRow&, QAction*)> OnCommand;

private:
    std::vector<std::pair<const CommandRow*, QAction*>> items_;
    std::vector<QMenu*> submenus_;
};
