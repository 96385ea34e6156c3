#pragma once

#include "print/TPrintTarget.h"

#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

class TPainterCanvas;

// A print target for tests: logs the job's events and where each label was placed, and draws
// into a page picture that is kept only when asked (else into a one-pixel image).
class TRecordingTarget : public TPrintTarget {
public:
    explicit TRecordingTarget(int dpi = 300, bool keepPages = false);
    ~TRecordingTarget() override;

    bool BeginJob(const QString& title, const QSizeF& pageMM) override;
    bool NewPage() override;
    bool EndJob() override;
    void AbortJob() override;
    bool JobActive() const override { return active_; }
    TCanvas* Canvas() override;
    int DpiX() const override { return dpi_; }
    int DpiY() const override { return dpi_; }
    int PhysicalOffsetX() const override { return physicalX_; }
    int PhysicalOffsetY() const override { return physicalY_; }
    bool IsColor() const override { return color_; }
    int MaxCopies() const override { return maxCopies_; }
    void SetCopies(int copies) override { events_ << QStringLiteral("copies %1").arg(copies); }
    void LabelPlaced(const TLabelPlacement& placement) override { labels_.push_back(placement); }

    // Set-up of the pretended device.
    void SetPhysicalOffsets(int x, int y) { physicalX_ = x, physicalY_ = y; }
    void SetColor(bool color) { color_ = color; }
    void SetMaxCopies(int copies) { maxCopies_ = copies; }
    // The n-th call (from 1) of "BeginJob", "NewPage" or "EndJob" fails with the reason.
    void FailOn(const QString& call, int nth, const QString& reason);

    // "begin TITLE", "page", "end", "abort", "copies N".
    const QStringList& Events() const { return events_; }
    const std::vector<TLabelPlacement>& Labels() const { return labels_; }
    // The drawn pages, when kept; the page being drawn is the last one.
    const std::vector<QImage>& PageImages() const { return images_; }
    QSizeF PageMM() const { return pageMM_; }

private:
    bool Failing(const QString& call);
    void StartPage();

    int dpi_;
    bool keepPages_;
    bool active_ = false;
    int physicalX_ = 0, physicalY_ = 0;
    bool color_ = true;
    int maxCopies_ = 1;
    QString failCall_, failReason_;
    int failNth_ = 0;
    QStringList events_;
    std::vector<TLabelPlacement> labels_;
    std::vector<QImage> images_;
    QImage scratch_;
    QSizeF pageMM_;
    std::unique_ptr<TPainterCanvas> canvas_;
};
