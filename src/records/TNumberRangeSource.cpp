/*
 * Turns FROM..TO[/STEP] text into a TNumberRange and serves that range as records with a single
 * field. ParseNumberRange checks the form, the size of each number, the step and the count.
 * TNumberRangeSource works out its count once from the range. It stores no numbers: it maps the
 * current record number to its value when a field is read, through NumberAt and NumberText.
 * Distances and offsets are computed unsigned, so a range reaching both ends of qint64 does not
 * overflow.
 */
#include "records/TNumberRangeSource.h"

#include "platform/AppError.h"

#include <QRegularExpression>

namespace {

// The distance between two 64-bit numbers, which may not fit a signed one.
quint64 RangeDistance(qint64 from, qint64 to) {
    // Converting before subtracting gives the exact distance: -5 to 3 gives 8, and INT64_MIN to
    // INT64_MAX gives 2^64-1, which fits quint64 but not qint64.
    return from <= to ? quint64(to) - quint64(from) : quint64(from) - quint64(to);
}

// A number as written in a range: its value and, with a leading zero, its width.
bool ReadRangeNumber(const QString& text, qint64& value, int& width) {
    bool ok = false;
    value = text.toLongLong(&ok);
    if (!ok) return false;
    // The sign is skipped, so "-007" counts three digits.
    const QStringView digits = QStringView(text).mid(text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0);
    // Only a number of two or more digits with a leading zero sets a width, and the larger of
    // FROM's and TO's is kept: "1..0100" shows every number with four digits.
    if (digits.size() > 1 && digits.startsWith(u'0')) width = std::max(width, int(digits.size()));
    return true;
}

} // namespace

qint64 TNumberRange::Count() const {
    // Division truncates, so TO is reached only when the step divides the distance: 100..200/10
    // gives 100/10+1 = 11 numbers, but 1..10/4 gives 1, 5 and 9.
    return qint64(RangeDistance(From, To) / quint64(Step)) + 1;
}

qint64 TNumberRange::NumberAt(qint64 record) const {
    // In unsigned arithmetic: the offset of a wide range need not fit a signed number, the result does.
    const quint64 offset = quint64(record - 1) * quint64(Step);
    // For 10..1 with step 1, record 3 gives offset 2 and so 10-2 = 8; the cast back to qint64
    // restores negative results.
    return qint64(From <= To ? quint64(From) + offset : quint64(From) - offset);
}

QString TNumberRange::NumberText(qint64 value) const {
    // Negating in unsigned arithmetic also works for INT64_MIN, whose magnitude does not fit
    // qint64.
    QString digits = QString::number(value < 0 ? 0 - quint64(value) : quint64(value));
    // Only the magnitude is padded, so the sign comes before the zeros: -5 with width 3 gives
    // "-005".
    if (digits.size() < Width) digits.prepend(QString(Width - digits.size(), u'0'));
    return value < 0 ? u'-' + digits : digits;
}

QString TNumberRange::Text() const {
    QString text = NumberText(From) + QStringLiteral("..") + NumberText(To);
    // A step of 1 is left out because the parser takes a missing step as 1.
    if (Step != 1) text += u'/' + QString::number(Step);
    return text;
}

TNumberRange ParseNumberRange(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([-+]?[0-9]+)\\s*\\.\\.\\s*([-+]?[0-9]+)\\s*(?:/\\s*(\\S+)\\s*)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        throw AppError(
            QStringLiteral("The range \"%1\" is not of the form FROM..TO or FROM..TO/STEP (e.g. 1..100/2).").arg(text));
    TNumberRange range;
    // toLongLong fails for digits beyond qint64, which is reported as "too large".
    if (!ReadRangeNumber(match.captured(1), range.From, range.Width) ||
        !ReadRangeNumber(match.captured(2), range.To, range.Width))
        throw AppError(QStringLiteral("The range \"%1\" has a number that is too large.").arg(text));
    if (match.hasCaptured(3)) {
        bool ok = false;
        // The pattern captures any non-blank step text, so a step that is no number gets this
        // message rather than the form error.
        range.Step = match.captured(3).toLongLong(&ok);
        if (!ok) throw AppError(QStringLiteral("The step of the range \"%1\" is not a whole number.").arg(text));
        if (range.Step <= 0)
            throw AppError(
                QStringLiteral("The step of the range \"%1\" must be 1 or more; the direction follows FROM and TO.")
                    .arg(text));
    }
    // Counted without overflow: the distance of the widest range exceeds a signed number.
    if (RangeDistance(range.From, range.To) / quint64(range.Step) >= quint64(kMaxRangeNumbers))
        throw AppError(QStringLiteral("The range \"%1\" has more than %2 numbers.").arg(text).arg(kMaxRangeNumbers));
    return range;
}

TNumberRangeSource::TNumberRangeSource(const TNumberRange& range)
    : TRecordSource(QStringLiteral("numbers %1").arg(range.Text())), range_(range), count_(range.Count()) {
    SetFields({{QLatin1String(kFieldName), FieldType::Integer}});
}

void TNumberRangeSource::First() {
    // A range always counts at least one number, so count_ is 0 only after Release.
    SetCurrentNumber(count_ > 0 ? 1 : 0);
    SetEof(count_ == 0);
}

void TNumberRangeSource::Next() {
    // A Next before any First acts as First.
    if (RecordNumber() == 0) return First();
    if (Eof()) return;
    // At the last record the number stays at count_ and only Eof changes.
    if (RecordNumber() >= count_)
        SetEof(true);
    else
        SetCurrentNumber(RecordNumber() + 1);
}

void TNumberRangeSource::SetRecordNumber(qint64 number) {
    if (number < 1 || number > count_) ThrowNoSuchRecord(number);
    SetCurrentNumber(number);
    SetEof(false);
}

void TNumberRangeSource::Release() {
    count_ = 0;
    SetFields({});
    SetEof(true);
    SetCurrentNumber(0);
}

QString TNumberRangeSource::FieldText(int index) const {
    // Field index 0 is the only field; with no current record the field has no value.
    if (index != 0 || RecordNumber() == 0) return {};
    return range_.NumberText(range_.NumberAt(RecordNumber()));
}

std::optional<double> TNumberRangeSource::FieldNumber(int index) const {
    if (index != 0 || RecordNumber() == 0) return std::nullopt;
    return double(range_.NumberAt(RecordNumber()));
}
