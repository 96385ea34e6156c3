#pragma once

#include "pictures/dialogs/TDlgFilter.h"

// Lightness, contrast and intensity (-100 to 100) and gamma (0.1 to 10).
class TDlgFilterHKIG : public TDlgFilter {
    Q_OBJECT
public:
    explicit TDlgFilterHKIG(QWidget* parent = nullptr);

protected:
    void Filter(TPackedDIB& dib, const std::function<void(int)>& progress) const override;
};
