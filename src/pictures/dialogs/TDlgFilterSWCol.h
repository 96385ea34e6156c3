#pragma once

#include "pictures/dialogs/TDlgFilter.h"

// Black and white, or tinted: the hue and saturation of the tint (-100 to 100); "Black and white"
// sets the saturation to plain grey.
class TDlgFilterSWCol : public TDlgFilter {
    Q_OBJECT
public:
    explicit TDlgFilterSWCol(QWidget* parent = nullptr);

protected:
    void Filter(TPackedDIB& dib, const std::function<void(int)>& progress) const override;
    bool BusyWhileFiltering() const override { return true; }
    bool FilterNewPreview() const override { return true; }
};
