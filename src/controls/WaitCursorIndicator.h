#pragma once

#include "platform/BusyIndicator.h"

// The label designer's busy indicator: the wait cursor over the whole application.
class WaitCursorIndicator : public IBusyIndicator {
public:
    void Begin() override;
    void End() override;
};
