#pragma once

#include "pictures/dialogs/TDlgFilter.h"

// Shifts of hue, saturation and lightness (-100 to 100 each).
class TDlgFilterHSL : public TDlgFilter {
    Q_OBJECT
public:
    explicit TDlgFilterHSL(QWidget* parent = nullptr);

protected:
    void Filter(TPackedDIB& dib, const std::function<void(int)>& progress) const override;
    bool BusyWhileFiltering() const override { return true; }
};
