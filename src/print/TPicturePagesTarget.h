#pragma once

#include "print/TPrintTarget.h"

#include <QPicture>
#include <memory>
#include <vector>

class TPainterCanvas;

// Prints into pictures, one per page (the preview's pages).
class TPicturePagesTarget : public TPrintTarget {
public:
    explicit TPicturePagesTarget(int dpi = 96);
    ~TPicturePagesTarget() override;

    bool BeginJob(const QString& title, const QSizeF& pageMM) override;
    bool NewPage() override;
    bool EndJob() override;
    void AbortJob() override;
    bool JobActive() const override { return active_; }
    TCanvas* Canvas() override;
    int DpiX() const override { return dpi_; }
    int DpiY() const override { return dpi_; }

    // The finished pages (the page being drawn is added when it ends).
    const std::vector<QPicture>& Pages() const { return pages_; }
    std::vector<QPicture> TakePages() { return std::move(pages_); }
    // One page in device units.
    QSize PageSize() const { return pageSize_; }

private:
    void FinishPage();
    void StartPage();

    int dpi_;
    bool active_ = false;
    QSize pageSize_;
    std::unique_ptr<QPicture> current_;
    std::unique_ptr<TPainterCanvas> canvas_;
    std::vector<QPicture> pages_;
};
