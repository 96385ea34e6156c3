/*
 * Turns the command table into the main window's menu bar and actions and keeps them current.
 * Build runs once: it creates the menus, then one QAction per row that has a menu or tool-bar
 * place, puts each submenu where its first command appears, and adds the recent-file entries, the
 * language menu and the window-list separator. Refresh takes each newly computed CommandState,
 * applies every row's enable, check and visibility rules, and rewrites the undo and redo captions.
 * Run executes a row's handler on the active document window. Build must run before Refresh,
 * ShowWindowList and TakeTranslatedCaptions, since they look up its menus, actions and separator.
 */
#include "editor/MasterMenus.h"

#include "base/TLast4Files.h"
#include "base/TLocalizer.h"
#include "controls/AppIcons.h"
#include "controls/ErrorReport.h"
#include "document/TEinzelEtikett.h"
#include "editor/MasterSettings.h"
#include "editor/TChild.h"
#include "editor/TDesignView.h"
#include "editor/TMaster.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>

TMasterMenus::TMasterMenus(TMaster& master) : master_(master) {}

void TMasterMenus::Build() {
    // Submenus are created here but get their place in the parent only when the second loop
    // reaches their first command; only top-level menus go onto the menu bar now, and context
    // menus are skipped.
    for (const CommandMenu& m : CommandMenus()) {
        if (m.contextMenu) continue;
        auto* menu = new QMenu(QString::fromUtf8(m.caption), &master_);
        menu->setObjectName(QString::fromLatin1(m.name));
        menus_.insert(menu->objectName(), menu);
        if (!m.parent) master_.menuBar()->addMenu(menu);
    }
    // placedSubmenus keeps a submenu from being added to its parent twice; groups maps a row's
    // group name to its exclusive QActionGroup, created at that name's first row.
    QSet<QString> placedSubmenus;
    QHash<QString, QActionGroup*> groups;
    for (const CommandRow& row : CommandRows()) {
        if (!row.menu && !row.barOrder) continue; // the design view's context menu builds its own
        auto* action = new QAction(QString::fromUtf8(row.caption), &master_);
        action->setObjectName(QString::fromLatin1(row.name));
        const QString hint = QString::fromUtf8(row.hint);
        // A hint "A|B" gives the tool tip "A" and the status tip "B"; a hint without a bar gives
        // both the whole text.
        const qsizetype bar = hint.indexOf(u'|');
        action->setToolTip(bar < 0 ? hint : hint.left(bar));
        action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
        if (row.keys) {
            QList<QKeySequence> keys;
            // Keys "Ctrl+X;Shift+Del" become two shortcuts; empty parts such as a trailing ";" are
            // skipped, and PortableText reads the key names in their portable English form.
            for (const QString& key : QString::fromLatin1(row.keys).split(u';', Qt::SkipEmptyParts))
                keys << QKeySequence(key, QKeySequence::PortableText);
            action->setShortcuts(keys);
        }
        if (row.icon) action->setIcon(AppIcon(QString::fromLatin1(row.icon)));
        // Only rows with a check rule are checkable; Refresh sets their marks later.
        action->setCheckable(row.checked != nullptr);
        if (row.group) {
            QActionGroup*& group = groups[QString::fromLatin1(row.group)];
            // The first row of each group starts checked, so every group starts with one choice
            // made.
            if (!group) {
                group = new QActionGroup(&master_);
                action->setChecked(true);
            }
            group->addAction(action);
        }
        action->setShortcutContext(Qt::WindowShortcut);
        // The row is captured by reference, so the table's rows must keep their address for as
        // long as the action lives.
        QObject::connect(action, &QAction::triggered, &master_, [this, &row, action] { Run(row, action); });
        actions_.insert(action->objectName(), action);
        master_.addAction(action); // shortcuts work whichever menu is hidden
        if (!row.menu) continue;
        const QString menuName = QString::fromLatin1(row.menu);
        QMenu* menu = menus_.value(menuName);
        // A row whose menu was not built still keeps its action and shortcut, only without a menu
        // item.
        if (!menu) continue;
        // When the first command of a submenu comes up, the submenu is added to its parent here,
        // so its position among the parent's items follows the table's row order.
        for (const CommandMenu& m : CommandMenus()) {
            if (menuName != QLatin1String(m.name) || !m.parent || placedSubmenus.contains(menuName)) continue;
            QMenu* parentMenu = menus_.value(QString::fromLatin1(m.parent));
            if (m.separatorBefore) parentMenu->addSeparator();
            parentMenu->addMenu(menu);
            placedSubmenus.insert(menuName);
        }
        // The emptiness check keeps a menu from starting with a separator.
        if (row.separatorBefore && !menu->isEmpty()) menu->addSeparator();
        menu->addAction(action);
        if (action->objectName() == QLatin1String("mnuDruckposition")) {
            // The recent files follow the printing commands.
            menu->addSeparator();
            // kMaxFiles entries are made now without text; ShowRecentFiles gives them their
            // captions and hides the unused ones.
            for (int i = 0; i < TLast4Files::kMaxFiles; ++i) {
                auto* recent = new QAction(&master_);
                recent->setObjectName(QStringLiteral("mnuLD%1").arg(i + 1));
                // The entry's index is passed on, 0 for the first; nothing happens while
                // OnRecentFile is unset.
                QObject::connect(recent, &QAction::triggered, &master_, [this, i] {
                    if (OnRecentFile) OnRecentFile(i);
                });
                menu->addAction(recent);
                recentActions_ << recent;
            }
        }
    }
    // The redo caption exactly as the table gives it, before Refresh appends a step's name.
    redoBase_ = Action(QStringLiteral("mnuWiederherstellen"))->text();
    BuildLanguageMenu();
    QMenu* windows = menus_.value(QStringLiteral("mnuFenster"));
    // The window entries are appended after this separator each time the menu opens, so it marks
    // where the list starts.
    windowListSeparator_ = windows->addSeparator();
    QObject::connect(windows, &QMenu::aboutToShow, &master_, [this] { ShowWindowList(); });
}

void TMasterMenus::ShowWindowList() {
    QMenu* menu = menus_.value(QStringLiteral("mnuFenster"));
    // The list is rebuilt on every call, from the menu's aboutToShow and from Refresh, so the
    // numbering follows subWindowList's current order.
    qDeleteAll(windowActions_);
    windowActions_.clear();
    QMdiArea& area = master_.DocumentArea();
    const QList<QMdiSubWindow*> windows = area.subWindowList();
    windowListSeparator_->setVisible(!windows.isEmpty());
    // Entry i + 1: the first nine read "&1 title" to "&9 title", the tenth reads "10 title" with
    // no mnemonic.
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = windows[i];
        // The title comes from the document widget when there is one; "[*]" is Qt's placeholder
        // for the modified marker and is removed, and "&" is doubled so "A&B" shows literally
        // instead of making B a mnemonic.
        QString title = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        title.remove(QStringLiteral("[*]")).replace(u'&', QStringLiteral("&&"));
        // The first nine are chosen by their digit.
        auto* a = menu->addAction((i < 9 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2")).arg(i + 1).arg(title));
        a->setObjectName(QStringLiteral("mnuFenster%1").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(sub == area.currentSubWindow());
        // The window is held by a QPointer, which turns null once the sub-window is destroyed, so
        // a stale entry only refreshes.
        QObject::connect(a, &QAction::triggered, &master_, [this, &area, window = QPointer<QMdiSubWindow>(sub)] {
            if (window) area.setActiveSubWindow(window);
            // Choosing the active one again keeps its check mark.
            master_.RefreshCommandStates();
        });
        windowActions_ << a;
    }
}

void TMasterMenus::Run(const CommandRow& row, QAction* action) {
    TChild* child = master_.ActiveChild();
    // A command from the keyboard while the mouse drags would pair the wrong undo steps.
    if (child && child->View()->Dragging()) child->View()->CancelDrag();
    // Without a document window only the commands whose rule allows it run.
    if (!child && !row.enabled(CommandState{.master = &master_})) return;
    // The handler gets the active child, its view and its current design, or null for all three
    // when no document window is open, plus the action that fired it.
    const CommandContext context{.master = &master_,
                                 .child = child,
                                 .view = child ? child->View() : nullptr,
                                 .design = child ? child->CurrentDesign() : nullptr,
                                 .action = action};
    RunGuarded([&] { row.handler(context); });
}

void TMasterMenus::BuildLanguageMenu() {
    QMenu* menu = menus_.value(QStringLiteral("mnuSprache"));
    auto* group = new QActionGroup(&master_);
    // Each action carries its language index in data(), which the aboutToShow handler reads back.
    for (const LanguageInfo& language : Languages()) {
        // Each language by its own name, reached by its first letter.
        auto* a = menu->addAction(u'&' + QString::fromUtf8(language.ownName));
        a->setObjectName(QString::fromLatin1(language.menuItem));
        a->setCheckable(true);
        a->setData(language.index);
        group->addAction(a);
        // A choice switches the language at once and stores its index; a failed write only loses
        // the stored choice.
        QObject::connect(a, &QAction::triggered, &master_, [index = language.index] {
            TLocalizer::Instance().SetLanguage(index);
            SaveLanguage(index);
        });
    }
    // Availability and the current language are checked each time the menu opens; unavailable
    // languages are hidden, not disabled.
    QObject::connect(menu, &QMenu::aboutToShow, &master_, [menu] {
        for (QAction* a : menu->actions()) {
            const int index = a->data().toInt();
            a->setVisible(TLocalizer::Instance().IsLanguageAvailable(index));
            a->setChecked(index == TLocalizer::Instance().Language());
        }
    });
}

void TMasterMenus::ShowRecentFiles(const TLast4Files& recent) {
    const QStringList& files = recent.Files();
    // With two files, for example, the first two entries get captions and the others are hidden.
    for (int i = 0; i < recentActions_.size(); ++i) {
        QAction* a = recentActions_[i];
        a->setVisible(i < files.size());
        if (i < files.size()) a->setText(recent.MenuCaption(i));
    }
}

void TMasterMenus::Refresh(const CommandState& state) {
    const bool document = state.child != nullptr;
    for (const CommandRow& row : CommandRows()) {
        QAction* a = actions_.value(QString::fromLatin1(row.name));
        if (!a) continue;
        a->setEnabled(row.enabled(state));
        // The program-wide switches keep their own check mark, which is what the user gave them.
        if (row.checked && row.checked != &KeepsOwnMark) a->setChecked(row.checked(state));
        // Without a document only rows whose visibility rule is HasDocument itself are evaluated;
        // every other row keeps the visibility it had at the last refresh with a document.
        if (row.visible && (document || row.visible == &HasDocument)) a->setVisible(row.visible(state));
    }
    // Top-level menus that need a document leave the bar when there is none; submenus and context
    // menus are not touched.
    for (const CommandMenu& m : CommandMenus())
        if (m.needsDocument && !m.parent && !m.contextMenu)
            menus_.value(QString::fromLatin1(m.name))->menuAction()->setVisible(document);
    // The window list is rebuilt so its check mark follows the active window.
    ShowWindowList();

    const TEinzelEtikett* design = state.design;
    QAction* undo = Action(QStringLiteral("mnuRueckgaengig"));
    // Without a design the undo command falls back to the translated text under
    // IDS_MNURUECKGAENGIG.
    undo->setText(design ? design->UndoMenuCaption() : LocText(QStringLiteral("IDS_MNURUECKGAENGIG")));
    QAction* redo = Action(QStringLiteral("mnuWiederherstellen"));
    // With a step to redo the caption is the base, " - " and the step's name, so base "R" and step
    // "S" give "R - S"; otherwise the base alone.
    redo->setText(design && design->CanRedo() ? redoBase_ + QStringLiteral(" - ") + design->NextRedoName() : redoBase_);
}

void TMasterMenus::TakeTranslatedCaptions() {
    // The table gave the command its plain caption; the refresh adds the step's name again.
    redoBase_ = Action(QStringLiteral("mnuWiederherstellen"))->text().section(QStringLiteral(" - "), 0, 0);
    // A command of the bars alone is named by its hint (shown where a bar has no room for it).
    for (const CommandRow& row : CommandRows())
        if (!row.menu)
            if (QAction* a = Action(QString::fromLatin1(row.name))) a->setText(a->toolTip());
}
