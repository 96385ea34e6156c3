#pragma once

#include "editor/CommandTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class TLast4Files;
class TMaster;

// The main window's menu bar and the actions of the command table: builds both from the table,
// runs a chosen command on the active document window and gives every action the enabled state,
// check mark and visibility its rules ask for.
class TMasterMenus {
public:
    explicit TMasterMenus(TMaster& master);

    // The menus, the actions of every row with a menu or tool-bar place, the language menu and
    // the recent-file entries after the printing commands.
    void Build();
    QAction* Action(const QString& name) const { return actions_.value(name); }
    // The actions by objectName; the tool panel adds its buttons.
    QHash<QString, QAction*>& Actions() { return actions_; }
    // One refresh of every command for the state.
    void Refresh(const CommandState& state);
    void ShowRecentFiles(const TLast4Files& recent);
    // The Window menu's list of the open documents, numbered, the active one checked.
    void ShowWindowList();
    // After a change of language: the redo command's caption without a step's name, and the
    // commands of the bars alone named by their hints.
    void TakeTranslatedCaptions();

    // The recent-file entry chosen (0 the newest).
    std::function<void(int)> OnRecentFile;

private:
    void BuildLanguageMenu();
    void Run(const CommandRow& row, QAction* action);

    TMaster& master_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QList<QAction*> recentActions_;
    QAction* windowListSeparator_ = nullptr;
    QList<QAction*> windowActions_;
    QString redoBase_;
};
