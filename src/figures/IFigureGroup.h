#pragma once

#include "figures/TFigureStore.h"

// What the design needs of a group figure to group and ungroup: its members and whether it may
// take any angle. The group owns its members in its store: a caller that hands members on takes
// them out of it.
class IFigureGroup {
public:
    virtual ~IFigureGroup() = default;
    virtual TFigureStore& Members() = 0;
    virtual bool FreeRotation() const = 0;
    virtual void SetFreeRotation(bool free) = 0;
};
