#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TMyMemIniFile;
class TValueStream;
class TGradientpalette;

// Geometry of a gradient. gtLinearDoppelt is known to files but has no renderer of its own.
enum TGradienttyp : uint8_t { gtLinear = 0, gtRadial = 1, gtKegel = 2, gtRect = 3, gtLinearDoppelt = 4 };

// a × b / c rounded to the nearest integer, halves away from zero; -1 when c is 0 (as the
// platform call the formulas were written for).
int32_t GdiMulDiv(int32_t a, int32_t b, int32_t c);

// One colour stop: a position in percent (0 at the start, 100 at the end) and a colour.
class TGradientEntry {
public:
    int32_t Position() const { return position_; }
    uint32_t Color() const { return color_; }
    // Both re-sort the palette and notify it.
    void SetPosition(int32_t position);
    void SetColor(uint32_t color);

private:
    friend class TGradientpalette;
    TGradientEntry(TGradientpalette* owner, int32_t position, uint32_t color)
        : owner_(owner), position_(position), color_(color) {}
    TGradientpalette* owner_;
    int32_t position_;
    uint32_t color_;
};

// The colour stops of a gradient, always sorted by position (ties keep their order), and the number
// of bands it is painted with. The colour table behind the bands is built on first use and kept
// until the stops or the margin change.
class TGradientpalette {
public:
    static constexpr int kTableSize = 255;
    // Bounds for what files may ask for; more makes no visible difference.
    static constexpr int32_t kMaxStops = 1000;
    static constexpr int32_t kMaxSteps = 65536;

    TGradientpalette(); // black at 0 %, white at 100 %, 256 bands, margin 0
    TGradientpalette(const TGradientpalette&) = delete;
    TGradientpalette& operator=(const TGradientpalette&) = delete;

    // Copies Steps and the stops (not the margin), notifying once at the end.
    void Assign(const TGradientpalette& other);
    bool SameStops(const TGradientpalette& other) const;

    TGradientEntry* Add(int32_t position, uint32_t color);
    void Remove(TGradientEntry* entry);
    void Clear(); // removes every stop
    int Count() const { return int(entries_.size()); }
    TGradientEntry* Items(int i) const { return entries_.at(size_t(i)).get(); }

    int32_t Steps() const { return steps_; }
    void SetSteps(int32_t steps); // notifies only on a change
    double Margin() const { return margin_; }
    void SetMargin(double margin); // clamped into [0, 0.49]; notifies only on a change

    // Band colour i of Steps bands (i clamped into the band range); with no bands, the table start.
    uint32_t GetColor(int i) const;
    // The table the bands are taken from, for a given margin.
    std::array<uint32_t, kTableSize> ColorTable(double margin) const;
    // The colours of `steps` bands at a margin, without touching Steps or the margin.
    std::vector<uint32_t> BandColors(int steps, double margin) const;

    // Adds stops until there are two, holds positions to 0..100, sorts, and pins the end stops to 0
    // and 100.
    void Repair();

    // The palette part of a fill block: count, then position and colour of each stop. Reading is
    // strict (EStreamError) and repairs what it read.
    void SaveToStream(TValueStream& stream) const;
    void LoadFromStream(TValueStream& stream);

    // Keys "PalNumColor", "PalPos%d", "PalColor%d" of a named-gradient section.
    void SaveToIni(TMyMemIniFile& ini, const QString& section) const;
    void LoadFromIni(const TMyMemIniFile& ini, const QString& section);

    std::function<void()> OnChange;

private:
    friend class TGradientEntry;
    void Sort();
    void Changed();
    static uint32_t TableColor(const std::array<uint32_t, kTableSize>& table, int k, int steps);

    std::vector<std::unique_ptr<TGradientEntry>> entries_;
    int32_t steps_ = 256;
    double margin_ = 0;
    bool updating_ = false;
    mutable bool dirty_ = true;
    mutable std::array<uint32_t, kTableSize> table_{};
};
