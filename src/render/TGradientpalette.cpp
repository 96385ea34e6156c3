/*
 * Keeps the colour stops of a gradient sorted and turns them into band colours. Each stop holds a
 * pointer to its palette, so changing a stop re-sorts the list and reports the change to the
 * palette. Every change goes through Changed, which marks the cached 255-entry colour table stale
 * and calls OnChange unless a bulk update is running. GetColor rebuilds that table on demand and
 * picks evenly spaced entries from it. Stops read from a stream or an ini section pass through
 * Repair before use.
 */
#include "render/TGradientpalette.h"

#include "base/TMyMemIniFile.h"
#include "platform/ColorRef.h"
#include "platform/Rounding.h"
#include "render/FillStreamValues.h"

#include <algorithm>
#include <cmath>

// Works in 64 bits so a × b cannot overflow, rounds the magnitude, puts the sign back and clamps
// into int32; 7 × 3 / 2 = 10.5 gives 11, and -7 × 3 / 2 gives -11.
int32_t GdiMulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const int64_t num = int64_t(a) * int64_t(b);
    const int64_t den = c;
    const bool negative = (num < 0) != (den < 0);
    const uint64_t n = uint64_t(num < 0 ? -num : num);
    const uint64_t d = uint64_t(den < 0 ? -den : den);
    // Adding half the divisor before the truncating division rounds halves up in magnitude.
    const uint64_t q = (n + d / 2) / d;
    const int64_t r = negative ? -int64_t(q) : int64_t(q);
    return int32_t(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}

// Sorting moves the entry's slot in the owner's list but not the entry itself, so pointers from
// Add and Items stay usable.
void TGradientEntry::SetPosition(int32_t position) {
    if (position == position_) return;
    position_ = position;
    owner_->Sort();
    owner_->Changed();
}

void TGradientEntry::SetColor(uint32_t color) {
    if (color == color_) return;
    color_ = color;
    owner_->Changed();
}

// Black at 0 and white at 100 give the default two-stop palette.
TGradientpalette::TGradientpalette() {
    entries_.emplace_back(new TGradientEntry(this, 0, 0x000000));
    entries_.emplace_back(new TGradientEntry(this, 100, 0xFFFFFF));
}

void TGradientpalette::Assign(const TGradientpalette& other) {
    if (&other == this) return;
    // Notifications are held back while the list is rebuilt. Each copy gets this palette as its
    // owner, so its later setters notify this palette and not the source.
    updating_ = true;
    entries_.clear();
    entries_.reserve(other.entries_.size());
    for (const auto& e : other.entries_)
        entries_.emplace_back(new TGradientEntry(this, e->position_, e->color_));
    steps_ = other.steps_;
    updating_ = false;
    Changed();
}

// Compares stop by stop in list order, which is enough because both lists are kept sorted; the
// margin is not compared.
bool TGradientpalette::SameStops(const TGradientpalette& other) const {
    if (entries_.size() != other.entries_.size() || steps_ != other.steps_) return false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->position_ != other.entries_[i]->position_ || entries_[i]->color_ != other.entries_[i]->color_)
            return false;
    }
    return true;
}

TGradientEntry* TGradientpalette::Add(int32_t position, uint32_t color) {
    auto* entry = new TGradientEntry(this, position, color);
    entries_.emplace_back(entry);
    Sort();
    Changed();
    return entry;
}

// A pointer this palette does not own is ignored; erasing destroys the entry, so the caller's
// pointer must not be used afterwards.
void TGradientpalette::Remove(TGradientEntry* entry) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it == entries_.end()) return;
    entries_.erase(it);
    Changed();
}

// With no stops, ColorTable returns all zeros, so every band colour is 0 until stops are added or
// Repair runs.
void TGradientpalette::Clear() {
    entries_.clear();
    Changed();
}

void TGradientpalette::SetSteps(int32_t steps) {
    if (steps == steps_) return;
    steps_ = steps;
    Changed();
}

void TGradientpalette::SetMargin(double margin) {
    // A NaN fails the comparison, so it also becomes 0.
    if (!(margin > 0)) margin = 0; // also NaN
    margin = std::min(margin, 0.49);
    if (margin == margin_) return;
    margin_ = margin;
    Changed();
}

void TGradientpalette::Sort() {
    // The sort is stable, so stops at the same position keep their order, and Add puts a new stop
    // after any existing stops at its position.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& a, const auto& b) { return a->position_ < b->position_; });
}

void TGradientpalette::Changed() {
    // The table is marked stale even during a bulk update, so the next GetColor rebuilds it
    // although OnChange was withheld.
    dirty_ = true;
    if (!updating_ && OnChange) OnChange();
}

std::array<uint32_t, TGradientpalette::kTableSize> TGradientpalette::ColorTable(double margin) const {
    std::array<uint32_t, kTableSize> t{};
    if (entries_.empty()) return t;
    if (!(margin > 0)) margin = 0;
    margin = std::min(margin, 0.49);

    // The stops are kept sorted; positions outside 0..100 (set through the API) are held to the table.
    const int a = int(margin * 255);
    const int b = 255 - a;
    // Only a stop at 100 % with no margin maps past the table (index 255); it then ends no pair.
    const auto index = [&](int32_t position) { return std::clamp(GdiMulDiv(b - a, position, 100) + a, 0, 255); };
    // Entries up to a hold the first colour and entries from b on hold the last; with margin 0, b
    // is 255 and the second fill is empty.
    std::fill(t.begin(), t.begin() + a + 1, entries_.front()->color_);
    std::fill(t.begin() + std::min(b, kTableSize), t.end(), entries_.back()->color_);

    for (size_t s = 0; s + 1 < entries_.size(); ++s) {
        const uint32_t c1 = entries_[s]->color_;
        const uint32_t c2 = entries_[s + 1]->color_;
        const int p1 = index(entries_[s]->position_);
        // Keeping the upper index at 254 leaves each pair inside the table; a pair whose first
        // stop maps to 255 then has p2 < p1 and writes nothing.
        const int p2 = std::min(254, index(entries_[s + 1]->position_));
        const auto mix = [&](double w) {
            const auto channel = [&](int v1, int v2) { return v1 + RoundHalfEven((v2 - v1) * w); };
            return MakeColorRef(channel(ColorRefRed(c1), ColorRefRed(c2)),
                                channel(ColorRefGreen(c1), ColorRefGreen(c2)),
                                channel(ColorRefBlue(c1), ColorRefBlue(c2)));
        };
        // Two stops that map to the same index share that one entry, which gets the colour halfway
        // between them.
        if (p1 == p2) {
            t[size_t(p1)] = mix(0.5);
        } else if (p2 > p1) {
            for (int i = p1; i <= p2; ++i) {
                const double u = double(i - p1) / double(p2 - p1);
                // u = 0.25 gives the weight 0.15625 and u = 0.5 gives 0.5, so the blend is slow
                // near both stops.
                t[size_t(i)] = mix(u * u * (3 - 2 * u)); // smoothstep: no kinks at the stops
            }
        }
    }
    return t;
}

// Spreads the bands evenly over indices 0..254, so the first band takes entry 0 and the last takes
// entry 254. With 3 steps, band 1 takes GdiMulDiv(254, 1, 2) = 127.
uint32_t TGradientpalette::TableColor(const std::array<uint32_t, kTableSize>& table, int k, int steps) {
    if (steps <= 1) return table[0];
    k = std::clamp(k, 0, steps - 1);
    return table[size_t(std::clamp(GdiMulDiv(254, k, steps - 1), 0, 254))];
}

uint32_t TGradientpalette::GetColor(int i) const {
    // The table is built only when a change has marked it stale since the last build.
    if (dirty_) {
        table_ = ColorTable(margin_);
        dirty_ = false;
    }
    return TableColor(table_, i, steps_);
}

// Builds a table of its own, so the cached table and the palette's margin are left as they are.
std::vector<uint32_t> TGradientpalette::BandColors(int steps, double margin) const {
    std::vector<uint32_t> bands;
    if (steps <= 0) return bands;
    const auto table = ColorTable(margin);
    bands.reserve(size_t(steps));
    for (int k = 0; k < steps; ++k)
        bands.push_back(TableColor(table, k, steps));
    return bands;
}

// A single red stop at 50 gains a black stop at 0, is sorted after it and is then pinned to 100.
void TGradientpalette::Repair() {
    updating_ = true;
    while (entries_.size() < 2)
        entries_.emplace_back(new TGradientEntry(this, 0, 0x000000));
    // Positions are percentages; an inner stop beyond the ends would leave the list unsorted
    // once the ends are pinned.
    for (auto& e : entries_)
        e->position_ = std::clamp(e->position_, 0, 100);
    Sort();
    entries_.front()->position_ = 0;
    entries_.back()->position_ = 100;
    updating_ = false;
    Changed();
}

void TGradientpalette::SaveToStream(TValueStream& stream) const {
    WriteRawInt32(stream, int32_t(entries_.size()));
    for (const auto& e : entries_) {
        WriteRawInt32(stream, e->position_);
        WriteRawInt32(stream, int32_t(e->color_));
    }
}

void TGradientpalette::LoadFromStream(TValueStream& stream) {
    const int32_t count = ReadRawInt32(stream);
    // Each stop takes 8 bytes, so a count that would need more bytes than the stream has left is
    // rejected before anything is allocated.
    if (count < 0 || count > kMaxStops || qint64(count) * 8 > stream.BytesLeft())
        throw EStreamError(QStringLiteral("Invalid gradient stop count"));
    std::vector<std::unique_ptr<TGradientEntry>> entries;
    entries.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t position = ReadRawInt32(stream);
        const auto color = uint32_t(ReadRawInt32(stream));
        entries.emplace_back(new TGradientEntry(this, position, color));
    }
    // The palette's stops are replaced only after every stop has been read.
    entries_ = std::move(entries);
    Repair();
}

void TGradientpalette::SaveToIni(TMyMemIniFile& ini, const QString& section) const {
    ini.WriteInteger(section, QStringLiteral("PalNumColor"), int(entries_.size()));
    for (size_t i = 0; i < entries_.size(); ++i) {
        ini.WriteInteger(section, QStringLiteral("PalPos%1").arg(i), entries_[i]->position_);
        ini.WriteInteger(section, QStringLiteral("PalColor%1").arg(i), int(entries_[i]->color_));
    }
}

void TGradientpalette::LoadFromIni(const TMyMemIniFile& ini, const QString& section) {
    // The count is held to 0..kMaxStops; Repair below supplies stops when there are fewer than
    // two.
    const int count = std::clamp(ini.ReadInteger(section, QStringLiteral("PalNumColor"), 0), 0, int(kMaxStops));
    updating_ = true;
    entries_.clear();
    for (int i = 0; i < count; ++i) {
        const int32_t position = ini.ReadInteger(section, QStringLiteral("PalPos%1").arg(i), 0);
        // A missing key reads as position 0 or colour white.
        const auto color = uint32_t(ini.ReadInteger(section, QStringLiteral("PalColor%1").arg(i), 0xFFFFFF));
        entries_.emplace_back(new TGradientEntry(this, position, color));
    }
    updating_ = false;
    Repair();
}
