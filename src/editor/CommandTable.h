#pragma once

#include <cstdint>
#include <span>

class QAction;
class TChild;
class TDesignView;
class TEinzelEtikett;
class TEtikett;
class TMaster;

// What the rules of a command look at: the main window (none for a design view's menu on its own),
// the active document window, its view, the design being edited and its sheet. A design view's
// context menu passes no design when nothing was clicked, so that figure commands hide.
struct CommandState {
    const TMaster* master = nullptr;
    const TChild* child = nullptr;
    const TDesignView* view = nullptr;
    const TEinzelEtikett* design = nullptr;
    const TEtikett* sheet = nullptr;
};

// Where a command runs: as above, writable, plus the action that ran it.
struct CommandContext {
    TMaster* master = nullptr;
    TChild* child = nullptr;
    TDesignView* view = nullptr;
    TEinzelEtikett* design = nullptr;
    QAction* action = nullptr;
};

using CommandRule = bool (*)(const CommandState&);
using CommandHandler = void (*)(const CommandContext&);

// The check mark of a switch that keeps what the user gave it (the grid, the printer margins ...):
// the refresh leaves it alone. Never called.
bool KeepsOwnMark(const CommandState&);
// A document window (or the view of the context menu) is there.
bool HasDocument(const CommandState& state);

// One command: its object name (the language tables translate by it, tests find it by it), where
// it appears (a main-window menu, the design view's context menu or one of its submenus, the tool
// bar), its German caption and hint ("tool tip|status text"), its shortcuts separated by ";", its
// theme icon, and its rules and handler. Only the table creates actions.
struct CommandRow {
    const char* name;
    const char* menu;  // objectName of the main-window menu, none
    const char* popup; // objectName of the context menu or its submenu, none
    const char* caption;
    const char* hint;
    const char* keys;
    const char* icon;
    // Place on the tool bar: 0 none; the hundreds group the buttons, a separator parts groups.
    uint16_t barOrder;
    const char* button; // objectName of the tool-bar button
    // Main window: whether the command is enabled. Context menu: whether it shows.
    CommandRule enabled;
    CommandRule checked; // none: no check mark
    CommandHandler handler;
    bool separatorBefore = false;
    // Whether the menu item shows at all (none: always). Rules about the sheet are read while a
    // document window is active, so its items stay as they were when the last one closes;
    // HasDocument is read always.
    CommandRule visible = nullptr;
    // Checkable commands of one group exclude each other; the first starts checked.
    const char* group = nullptr;
};

// The menus in their order: objectName, German caption, whether they need a document window, for
// a submenu its parent (it appears where its first command is, after a separator when asked), and
// whether it belongs to the design view's context menu.
struct CommandMenu {
    const char* name;
    const char* caption;
    bool needsDocument;
    const char* parent = nullptr;
    bool separatorBefore = false;
    bool contextMenu = false;
};

// The context menu's own object name.
inline constexpr const char* kContextMenuName = "mnuPopUp";

std::span<const CommandRow> CommandRows();
std::span<const CommandMenu> CommandMenus();
const CommandRow* FindCommand(const char* name);
