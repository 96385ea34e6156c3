/*
 * Holds a label document's sheet, its designs as owned objects and the current design index, and
 * answers the host questions its designs and figures ask. Designs are kept behind unique pointers,
 * so removing or moving one never moves the others in memory.
 */
#include "document/TLabelDocument.h"

#include "base/TLocalizer.h"
#include "render/TScaleCanvas.h"

TLabelDocument::TLabelDocument() {
    AddDesign(NewDesignName());
}

TEinzelEtikett& TLabelDocument::AddDesign(const QString& name) {
    designs_.push_back(std::make_unique<TEinzelEtikett>(name, this));
    return *designs_.back();
}

void TLabelDocument::RemoveDesign(int index) {
    if (index < 0 || index >= DesignCount()) return;
    designs_.erase(designs_.begin() + index);
    // After removing the last design the index becomes -1 here and is then raised to 0.
    if (current_ >= DesignCount()) current_ = DesignCount() - 1;
    if (current_ < 0) current_ = 0;
}

void TLabelDocument::MoveDesign(int from, int to) {
    if (from < 0 || to < 0 || from >= DesignCount() || to >= DesignCount() || from == to) return;
    // Only the owning pointer moves, so references to the design stay valid after the reorder.
    auto design = std::move(designs_[size_t(from)]);
    designs_.erase(designs_.begin() + from);
    designs_.insert(designs_.begin() + to, std::move(design));
}

IFigureDesign* TLabelDocument::CurrentDesign() const {
    return current_ >= 0 && current_ < DesignCount() ? designs_[size_t(current_)].get() : nullptr;
}

std::vector<TRegion> TLabelDocument::AreaClipRegions(const TScaleCanvas& canvas) const {
    std::vector<TRegion> regions;
    const TMMRgnList& areas = sheet_.Areas();
    for (int i = 0; i < areas.Count(); ++i)
        if (areas.Items(i).Flags() & TMMRgn::FlagClip)
            regions.push_back(areas.Items(i).CreateRegion(canvas, areas.Items(i).Margin()));
    return regions;
}

QString TLabelDocument::NewDesignName() const {
    const QString base = LocText(QStringLiteral("IDS_CHILDMSG1")) + u' ';
    // Counts up from 1 and stops at the first free number: with numbers 1 and 3 taken it returns
    // number 2.
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        bool used = false;
        for (const auto& design : designs_)
            used = used || design->Name() == name;
        if (!used) return name;
    }
}
