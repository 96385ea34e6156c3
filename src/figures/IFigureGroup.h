#pragma once

class TFigureList;

// What the design needs of a group figure to group and ungroup: its members and whether it may
// take any angle. The group owns its members: destroying it frees whatever is in Members(), so a
// caller that hands the members on empties the list first.
class IFigureGroup {
public:
    virtual ~IFigureGroup() = default;
    virtual TFigureList& Members() = 0;
    virtual bool FreeRotation() const = 0;
    virtual void SetFreeRotation(bool free) = 0;
};
