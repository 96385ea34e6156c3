#pragma once

#include <span>

class TMaster;

// When a command of the main window is enabled; the states are computed once per refresh.
enum class EnableRule {
    Always,      // also without a document (New, Open, Exit ...)
    Document,    // a document window is active
    Selection,   // figures are selected
    Paste,       // the clipboard holds figures
    Undo,        // the current design has a step to undo
    Redo,        // ... to redo
    Stacking,    // a selection in a design of more than one figure
    Figures,     // the design has figures
    Group,       // more than one figure selected
    Ungroup,     // exactly one group selected
    One,         // exactly one figure selected
    Pen,         // the selection has a pen
    Fill,        // ... can be filled
    Text,        // ... holds editable text
    Font,        // ... has a font
    AlignText,   // ... aligns text
    Properties,  // ... has a properties dialog
    Field,       // exactly one field text selected
    EditBitmap,  // exactly one raster picture selected
    Rename,      // the sheet has more than one label
    Unavailable, // the feature arrives with a later part of the program
};

// The check mark a command shows.
enum class CheckRule {
    None,
    Grid,
    PrinterMargins,
    ClipToLabels,
    BackSide,
    Turned,
    OffscreenPaint,
    UsageHint,
    FieldPanel,
    FieldNames,
    HelpPane,
};

// One command of the main window: its menu item (objectName, German caption and hint, shortcuts
// separated by ";", theme icon name), the tool-bar button that shares it (objectName or none),
// when it is enabled, its check mark and its handler. Only the table creates actions.
struct MasterAction {
    const char* name;
    const char* menu; // objectName of the menu holding it, none for tool-bar-only commands
    const char* caption;
    const char* hint;
    const char* keys;
    const char* icon;
    const char* button;
    EnableRule enable;
    CheckRule check;
    void (TMaster::*handler)();
    bool separatorBefore = false;
};

// The menus in their order: objectName, German caption, whether they need a document window, and
// for a submenu its parent menu (it appears where its first command is).
struct MasterMenu {
    const char* name;
    const char* caption;
    bool needsDocument;
    const char* parent = nullptr;
};

std::span<const MasterAction> MasterActions();
std::span<const MasterMenu> MasterMenus();
