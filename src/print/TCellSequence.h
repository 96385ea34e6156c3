#pragma once

#include <QString>

class TEtikett;

// The order in which a label-sheet job fills the cells: which design goes into which cell of which
// sheet, for the four ways to count (labels or sheets, designs together or alternating). The
// first sheet may have missing cells; later sheets are whole. Print and preview share it.
class TCellSequence {
public:
    struct Slot {
        int Design = 0; // index into the job's designs
        int Page = 1;   // sheet, from 1
        int Cell = 1;   // cell on the sheet, from 1, row by row
    };

    // mask: one character per cell of the first sheet ('0' missing), as NormalizedMask gives it.
    TCellSequence(int cells, QString mask, int designs, bool bySheets, int count, bool keepTogether);

    // The next label; false when the job is complete.
    bool Next(Slot& slot);

    // Labels in the whole job.
    long long Total() const { return total_; }
    // The number put into "GesNr": the labels each design gets (rounded up when the designs
    // alternate and the sheets do not divide evenly).
    int TotalNumber() const { return totalNumber_; }
    // Present cells of the first sheet.
    int PresentOnFirst() const { return present_; }

private:
    int NextCell() const;

    int cells_;
    QString mask_;
    int designs_;
    bool bySheets_;
    int count_;
    bool keepTogether_;
    int present_ = 0;
    long long total_ = 0;
    int totalNumber_ = 0;
    long long done_ = 0;
    int page_ = 1;
    int cell_ = 0;
};
