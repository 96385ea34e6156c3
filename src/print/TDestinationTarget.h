#pragma once

#include "print/TPrintDestination.h"
#include "print/TPrintTarget.h"

#include <memory>

// The target of a print command whose destination the print dialog decides: it prints to the
// printer until the dialog's choice is handed to Choose(), and then to that printer or PDF file.
// Without a destination (no printer on the system and nothing chosen yet) a job cannot begin.
class TDestinationTarget : public TPrintTarget {
public:
    TDestinationTarget() = default;
    ~TDestinationTarget() override;

    // Replaces the target by the one for the destination; the back end's error propagates.
    void Choose(const TPrintDestination& destination);
    bool HasDestination() const { return target_ != nullptr; }
    const TPrintDestination& Destination() const { return destination_; }

    void PreparePaper(const QSizeF& pageMM) override;
    bool BeginJob(const QString& title, const QSizeF& pageMM) override;
    bool NewPage() override;
    bool EndJob() override;
    void AbortJob() override;
    bool JobActive() const override;
    TCanvas* Canvas() override;
    int DpiX() const override;
    int DpiY() const override;
    int PhysicalOffsetX() const override;
    int PhysicalOffsetY() const override;
    bool IsColor() const override;
    int MaxCopies() const override;
    void SetCopies(int copies) override;
    void LabelPlaced(const TLabelPlacement& placement) override;

private:
    // Takes over the target's reason after a failed call.
    bool Passed(bool ok);

    TPrintDestination destination_;
    std::unique_ptr<TPrintTarget> target_;
};
