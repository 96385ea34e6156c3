/*
 * Builds the design view's context menu from the command table and sends chosen items to
 * OnCommand. Each row naming a popup gets an action, either in this menu or in a submenu that is
 * created when its first row arrives and is kept in submenus_. Action finds an item by its row's
 * name. Prepare hides items whose rule fails and any submenu left without a visible item.
 */
#include "editor/TDesignPopupMenu.h"

#include <QAction>

TDesignPopupMenu::TDesignPopupMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QString::fromLatin1(kContextMenuName));
    for (const CommandRow& row : CommandRows()) {
        if (!row.popup) continue;
        QMenu* menu = this;
        const QString menuName = QString::fromLatin1(row.popup);
        if (menuName != objectName()) {
            // A submenu made for an earlier row is found again by its objectName.
            menu = findChild<QMenu*>(menuName, Qt::FindDirectChildrenOnly);
            if (!menu) {
                // A submenu appears where its first command is.
                for (const CommandMenu& m : CommandMenus()) {
                    if (menuName != QLatin1String(m.name)) continue;
                    if (m.separatorBefore) addSeparator();
                    menu = addMenu(QString::fromUtf8(m.caption));
                    menu->setObjectName(menuName);
                    submenus_.push_back(menu);
                }
            }
            // A row whose popup name matches neither this menu nor any command menu gets no item.
            if (!menu) continue;
        }
        // Row separators are skipped while the target menu is still empty.
        if (row.separatorBefore && !menu->isEmpty()) menu->addSeparator();
        QAction* action = menu->addAction(QString::fromUtf8(row.caption));
        // Owned by its menu, so that the localizer finds it among the window's objects.
        action->setParent(menu);
        action->setObjectName(QString::fromLatin1(row.name));
        // The row is captured by reference and also kept by address in items_, so the rows from
        // CommandRows must outlive the menu.
        connect(action, &QAction::triggered, this, [this, &row, action] {
            if (OnCommand) OnCommand(row, action);
        });
        items_.emplace_back(&row, action);
    }
}

QAction* TDesignPopupMenu::Action(const QString& name) const {
    for (const auto& [row, action] : items_)
        if (QLatin1String(row->name) == name) return action;
    return nullptr;
}

void TDesignPopupMenu::Prepare(const CommandState& state) {
    for (const auto& [row, action] : items_)
        action->setVisible(row->enabled(state));
    for (QMenu* menu : submenus_) {
        bool any = false;
        for (QAction* action : menu->actions())
            any = any || action->isVisible();
        menu->menuAction()->setVisible(any);
    }
}
