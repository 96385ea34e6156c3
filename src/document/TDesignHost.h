#pragma once

#include "figures/TFigureHost.h"

class TEtikett;

// What a design needs of the document window that owns it, beyond what its figures need: the sheet,
// the main window's state and the document's modified mark. The defaults describe a host without
// any window.
class TDesignHost : public TFigureHost {
public:
    // The sheet the document is designed for; none when the host has none.
    virtual const TEtikett* DesignSheet() const { return nullptr; }
    // The design changed for the first time since it was last reported unchanged.
    virtual void DocumentChanged() {}
    // The selection changed: menus and tool bars refresh what applies.
    virtual void ToolStateChanged() {}
    // Switches the drawing tool to the selection arrow.
    virtual void SelectArrowTool() {}
};
