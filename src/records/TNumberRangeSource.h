#pragma once

#include "records/TRecordSource.h"

#include <QString>

// Running numbers FROM..TO[/STEP]: "1..100", "0001..0500" (the width of a number written with
// leading zeros is kept), "10..1" (counting down), "100..200/10". STEP is a positive whole number;
// the direction follows FROM and TO.
struct TNumberRange {
    qint64 From = 1;
    qint64 To = 1;
    qint64 Step = 1;
    int Width = 0; // digits with leading zeros; 0 for none

    qint64 Count() const;
    // The number of the record (from 1).
    qint64 NumberAt(qint64 record) const;
    // A number of the range as its records show it (with the range's leading zeros).
    QString NumberText(qint64 value) const;
    // "1..100", "0001..0500/5": reads back as the same range.
    QString Text() const;
    bool operator==(const TNumberRange&) const = default;
};

// At most this many numbers: beyond, a range is a typing error rather than a print job.
constexpr qint64 kMaxRangeNumbers = 1000000;

// Reads FROM..TO[/STEP]; raises AppError with what is wrong (not a number, step 0 or negative, too
// many numbers).
TNumberRange ParseNumberRange(const QString& text);

// One record per number of a range, with the single Integer field "Nummer".
class TNumberRangeSource final : public TRecordSource {
public:
    static constexpr const char* kFieldName = "Nummer";

    explicit TNumberRangeSource(const TNumberRange& range);

    void First() override;
    void Next() override;
    qint64 RecordCount() const override { return count_; }
    void SetRecordNumber(qint64 number) override;
    void Release() override;
    QString FieldText(int index) const override;
    std::optional<double> FieldNumber(int index) const override;

    const TNumberRange& Range() const { return range_; }

private:
    TNumberRange range_;
    qint64 count_;
};
