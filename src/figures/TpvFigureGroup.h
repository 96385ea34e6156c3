#pragma once

#include "figures/TpvRechteck.h"

#include <vector>

// The thumbnail's group (class byte 9): its members, read by their own light classes, drawn in
// list order under the clip chosen for the group. The group's own box is not drawn.
class TpvFigureGroup : public TpvRechteck {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;

    const std::vector<std::unique_ptr<TpvFigure>>& Members() const { return members_; }

private:
    std::vector<std::unique_ptr<TpvFigure>> members_;
};
