/*
 * Computes at construction how many labels the job prints and how many each design gets, then
 * hands out slots one at a time. Cells are walked row by row, and missing cells are skipped only
 * on the first sheet; on later sheets NextCell simply wraps from the last cell back to 1.
 */
#include "print/TCellSequence.h"

#include <algorithm>

TCellSequence::TCellSequence(int cells, QString mask, int designs, bool bySheets, int count, bool keepTogether)
    : cells_(std::max(cells, 1)), mask_(std::move(mask)), designs_(std::max(designs, 0)), bySheets_(bySheets),
      count_(std::max(count, 0)), keepTogether_(keepTogether) {
    for (int c = 1; c <= cells_; ++c)
        present_ += c > mask_.size() || mask_[c - 1] != u'0';
    if (designs_ == 0) return;
    if (!bySheets_) {
        totalNumber_ = count_;
        total_ = (long long)designs_ * count_;
        return;
    }
    // Cells of the sheets to fill; the first sheet's missing cells do not count.
    const long long cellsToFill = count_ > 0 ? present_ + (long long)(count_ - 1) * cells_ : 0;
    if (keepTogether_) {
        // With 27 cells and 2 designs kept together, each design gets 13 labels and one cell stays
        // empty. Alternating, 27 labels are printed and GesNr is rounded up to 14.
        totalNumber_ = int(cellsToFill / designs_);
        total_ = (long long)totalNumber_ * designs_;
    } else {
        totalNumber_ = int((cellsToFill + designs_ - 1) / designs_);
        total_ = cellsToFill;
    }
}

int TCellSequence::NextCell() const {
    if (page_ == 1) {
        for (int c = cell_ + 1; c <= cells_; ++c)
            if (c > mask_.size() || mask_[c - 1] != u'0') return c;
        return 1;
    }
    return cell_ < cells_ ? cell_ + 1 : 1;
}

bool TCellSequence::Next(Slot& slot) {
    if (done_ >= total_) return false;
    const int next = NextCell();
    // A first sheet without any present cell is skipped as a whole.
    if (next == 1 && (done_ > 0 || present_ == 0)) ++page_;
    cell_ = next;
    if (keepTogether_) {
        const int per = std::max(totalNumber_, 1);
        slot.Design = int(done_ / per);
    } else {
        slot.Design = int(done_ % designs_);
    }
    slot.Page = page_;
    slot.Cell = cell_;
    ++done_;
    return true;
}
