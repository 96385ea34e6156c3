#pragma once

#include "figures/TBild32.h"

class QWidget;

// The picture correction dialogs behind the design's effect commands, installed by the main
// window for its lifetime.
class TPictureEffectDialogs : public IPictureEffectDialogs {
public:
    explicit TPictureEffectDialogs(QWidget* parent) : parent_(parent) {}
    bool EditPicture(PictureEffect effect, TPackedDIB& dib) override;

private:
    QWidget* parent_;
};
