/*
 * Implements a counter figure on top of the rich-text figure: the record holds prefix, postfix,
 * value, increment, digit count and whether printing keeps the advanced value, and most changes
 * rewrite the whole text through RefreshText. A print job runs StartPrintJob, which remembers the
 * value, then EndLabel once per label, which advances it, then EndPrintJob, which either restores
 * the remembered value or marks the design changed. The fields travel by three paths (the file
 * record, the undo stream and the JSON description), each after the base class's own data, so each
 * reader must keep its writer's order.
 */
#include "figures/TZaehlerfeld.h"

#include "figures/IFigureDesign.h"
#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"

#include <QJsonObject>
#include <algorithm>
#include <cstdlib>
#include <limits>

// Writes a version mark first, then the fields in the order Read takes them back; changing one
// order without the other shifts every later field.
void TZaehlerfeldRecord::Write(TValueStream& stream) const {
    stream.WriteInteger(kVersion);
    stream.WriteString(Prefix);
    stream.WriteString(Postfix);
    stream.WriteInteger(Value);
    stream.WriteInteger(Increment);
    stream.WriteInteger(Digits);
    stream.WriteBoolean(UpdateAfterPrint);
}

void TZaehlerfeldRecord::Read(TValueStream& stream) {
    stream.ReadInteger(); // version mark
    Prefix = stream.ReadString();
    Postfix = stream.ReadString();
    Value = stream.ReadInteger();
    Increment = stream.ReadInteger();
    // Digits is held to 0 .. kMaxDigits as soon as it is read, so a stored 35 becomes 20, the same
    // limit SetDigits applies.
    Digits = std::clamp(stream.ReadInteger(), 0, kMaxDigits);
    UpdateAfterPrint = stream.ReadBoolean();
}

// The placeholder stays until the first refresh from a setter, a read or a state load; the
// constructor itself does not format the counter.
TZaehlerfeld::TZaehlerfeld(TFigureHost* owner) : TRTFText(owner) {
    kind_ = kKind;
    SetPlainText(QStringLiteral("Zählerfeld"));
}

QString TZaehlerfeld::FormatCounter(const QString& prefix, int32_t value, int32_t digits, const QString& postfix) {
    // Widened to 64 bits before taking the magnitude, so the smallest int32 has a positive
    // counterpart, and the sign goes on after the padding: prefix "Nr. ", value -5, digits 3 gives
    // "Nr. -005", and digits 0 gives "Nr. -5".
    const int64_t wide = value;
    QString number = QString::number(std::llabs(wide));
    const int width = std::clamp(digits, 0, TZaehlerfeldRecord::kMaxDigits);
    // A number as long as the width or longer is left whole: value 12345 with digits 2 stays
    // 12345.
    if (number.size() < width) number.prepend(QString(width - number.size(), u'0'));
    if (wide < 0) number.prepend(u'-');
    return prefix + number + postfix;
}

QString TZaehlerfeld::CounterText() const {
    return FormatCounter(fields_.Prefix, fields_.Value, fields_.Digits, fields_.Postfix);
}

// Example: value 2147483600 plus increment 100 is 2147483700 in 64 bits, clamped to 2147483647; a
// negative increment clamps at the lower end the same way.
int32_t TZaehlerfeld::Advance(int32_t value, int32_t increment) {
    // Saturates: a counter at the end of its range stays there instead of jumping to the other end.
    const int64_t next = int64_t(value) + increment;
    return int32_t(std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void TZaehlerfeld::RefreshText() {
    SetPlainText(CounterText());
}

void TZaehlerfeld::SetPrefix(const QString& prefix) {
    fields_.Prefix = prefix;
    RefreshText();
}

void TZaehlerfeld::SetPostfix(const QString& postfix) {
    fields_.Postfix = postfix;
    RefreshText();
}

void TZaehlerfeld::SetValue(int32_t value) {
    fields_.Value = value;
    RefreshText();
}

void TZaehlerfeld::SetIncrement(int32_t increment) {
    fields_.Increment = increment;
    RefreshText();
}

void TZaehlerfeld::SetDigits(int32_t digits) {
    // For example, 30 is stored as 20 and -1 as 0.
    fields_.Digits = std::clamp(digits, 0, TZaehlerfeldRecord::kMaxDigits);
    RefreshText();
}

// Remembers the value the job starts from so that EndPrintJob can give it back; the preview flag
// is not needed at the start.
void TZaehlerfeld::StartPrintJob(bool) {
    savedValue_ = fields_.Value;
}

void TZaehlerfeld::EndLabel() {
    // Runs after each label: with value 5 and increment 2, three labels leave 11, and each refresh
    // makes the text show the next number.
    fields_.Value = Advance(fields_.Value, fields_.Increment);
    RefreshText();
}

void TZaehlerfeld::EndPrintJob(bool preview) {
    // Previews, and jobs with UpdateAfterPrint off, get the start value back; otherwise the
    // advanced value stays, and the design is marked changed only when the figure has one.
    if (preview || !fields_.UpdateAfterPrint) {
        fields_.Value = savedValue_;
        RefreshText();
    } else if (Design()) {
        Design()->MarkChanged();
    }
}

void TZaehlerfeld::WriteFields(TFigureStream& stream) const {
    // Base fields first, counter fields after; ReadFields takes them in the same order.
    TRTFText::WriteFields(stream);
    fields_.Write(stream);
}

void TZaehlerfeld::ReadFields(TFigureStream& stream) {
    TRTFText::ReadFields(stream);
    fields_.Read(stream);
    // The loaded value also becomes the start value, so an EndPrintJob without a StartPrintJob
    // restores this value and not the default 1.
    savedValue_ = fields_.Value;
    RefreshText();
}

void TZaehlerfeld::SaveState(TQDUndoStream& stream) const {
    TRTFText::SaveState(stream);
    // Same field order as the record, but the flag goes out as a byte, which LoadState must read
    // back as a byte.
    stream.WriteInteger(TZaehlerfeldRecord::kVersion);
    stream.WriteString(fields_.Prefix);
    stream.WriteString(fields_.Postfix);
    stream.WriteInteger(fields_.Value);
    stream.WriteInteger(fields_.Increment);
    stream.WriteInteger(fields_.Digits);
    stream.WriteByte(fields_.UpdateAfterPrint ? 1 : 0);
}

void TZaehlerfeld::LoadState(TQDUndoStream& stream) {
    TRTFText::LoadState(stream);
    stream.ReadInteger();
    fields_.Prefix = stream.ReadString();
    fields_.Postfix = stream.ReadString();
    fields_.Value = stream.ReadInteger();
    fields_.Increment = stream.ReadInteger();
    fields_.Digits = std::clamp(stream.ReadInteger(), 0, TZaehlerfeldRecord::kMaxDigits);
    // Any nonzero byte counts as true.
    fields_.UpdateAfterPrint = stream.ReadByte() != 0;
    RefreshText();
}

std::unique_ptr<TFigure> TZaehlerfeld::Clone() const {
    // The clone shares the owner and takes every field, the saved start value included, through
    // Assign.
    auto clone = std::make_unique<TZaehlerfeld>(Owner());
    clone->Assign(*this);
    return clone;
}

void TZaehlerfeld::Assign(const TFigure& source) {
    TRTFText::Assign(source);
    // Only a counter source copies the counter fields; any other figure leaves them unchanged once
    // the base part is assigned.
    if (const auto* counter = dynamic_cast<const TZaehlerfeld*>(&source)) {
        fields_ = counter->fields_;
        savedValue_ = counter->savedValue_;
    }
}

// The keys follow the field names and join the base class's keys in the same object.
void TZaehlerfeld::DescribeFields(QJsonObject& o) const {
    TRTFText::DescribeFields(o);
    o[QStringLiteral("Prefix")] = fields_.Prefix;
    o[QStringLiteral("Postfix")] = fields_.Postfix;
    o[QStringLiteral("Value")] = fields_.Value;
    o[QStringLiteral("Increment")] = fields_.Increment;
    o[QStringLiteral("Digits")] = fields_.Digits;
    o[QStringLiteral("UpdateAfterPrint")] = fields_.UpdateAfterPrint;
}
