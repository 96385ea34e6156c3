/*
 * Forwards every TPrintTarget call to an owned inner target that Choose creates from a
 * destination. While no inner target exists it answers with fixed values: 600 dpi, no physical
 * offset, colour and one copy. Without a target, job calls fail with a message of their own. With
 * one, Passed copies the inner target's error after a failed call and clears this object's error
 * after a successful one.
 */
#include "print/TDestinationTarget.h"

#include "print/PrinterTargetFactory.h"

namespace {
// What the label printer reads before a destination exists.
constexpr int kNoDeviceDpi = 600;
} // namespace

TDestinationTarget::~TDestinationTarget() = default;

void TDestinationTarget::Choose(const TPrintDestination& destination) {
    // Any job on the previous target is aborted before the new one is made. If CreatePrintTarget
    // throws, the old target stays in place with its job aborted, and destination_ is left
    // unchanged.
    if (target_) target_->AbortJob();
    std::unique_ptr<TPrintTarget> target = CreatePrintTarget(destination);
    target_ = std::move(target);
    destination_ = destination;
}

bool TDestinationTarget::Passed(bool ok) {
    if (ok) {
        ClearError();
        return true;
    }
    // Only reached after a call on a present target, since every caller checks target_ first.
    return Fail(target_->LastError());
}

void TDestinationTarget::PreparePaper(const QSizeF& pageMM) {
    if (target_) target_->PreparePaper(pageMM);
}

bool TDestinationTarget::BeginJob(const QString& title, const QSizeF& pageMM) {
    if (!target_) return Fail(QStringLiteral("no printer or file to print to"));
    return Passed(target_->BeginJob(title, pageMM));
}

bool TDestinationTarget::NewPage() {
    if (!target_) return Fail(QStringLiteral("no print job"));
    return Passed(target_->NewPage());
}

bool TDestinationTarget::EndJob() {
    if (!target_) return Fail(QStringLiteral("no print job"));
    return Passed(target_->EndJob());
}

void TDestinationTarget::AbortJob() {
    if (target_) target_->AbortJob();
}

bool TDestinationTarget::JobActive() const {
    return target_ && target_->JobActive();
}

TCanvas* TDestinationTarget::Canvas() {
    return target_ ? target_->Canvas() : nullptr;
}

int TDestinationTarget::DpiX() const {
    return target_ ? target_->DpiX() : kNoDeviceDpi;
}

int TDestinationTarget::DpiY() const {
    return target_ ? target_->DpiY() : kNoDeviceDpi;
}

int TDestinationTarget::PhysicalOffsetX() const {
    return target_ ? target_->PhysicalOffsetX() : 0;
}

int TDestinationTarget::PhysicalOffsetY() const {
    return target_ ? target_->PhysicalOffsetY() : 0;
}

bool TDestinationTarget::IsColor() const {
    return !target_ || target_->IsColor();
}

int TDestinationTarget::MaxCopies() const {
    return target_ ? target_->MaxCopies() : 1;
}

void TDestinationTarget::SetCopies(int copies) {
    if (target_) target_->SetCopies(copies);
}

void TDestinationTarget::LabelPlaced(const TLabelPlacement& placement) {
    if (target_) target_->LabelPlaced(placement);
}
