#pragma once

#include "figures/TRTFText.h"

// The fields a counter adds to the rich-text record.
struct TZaehlerfeldRecord {
    static constexpr int32_t kVersion = 100;
    // More digits than any int32 has only pad with zeros; damaged files must not ask for more.
    static constexpr int32_t kMaxDigits = 20;

    QString Prefix, Postfix;
    int32_t Value = 1;
    int32_t Increment = 1;
    int32_t Digits = 2;
    bool UpdateAfterPrint = true;

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);
};

// A number between a prefix and a postfix that advances by its increment after every printed
// label. A real print job keeps the advanced value when the figure says so; previews always give
// the start value back.
class TZaehlerfeld : public TRTFText {
public:
    explicit TZaehlerfeld(TFigureHost* owner);

    static constexpr uint8_t kClassByte = 25;
    static constexpr const char* kClassName = "TZaehlerfeld";
    static constexpr uint8_t kKind = KindZaehlerfeld;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    const QString& Prefix() const { return fields_.Prefix; }
    const QString& Postfix() const { return fields_.Postfix; }
    int32_t Value() const { return fields_.Value; }
    int32_t Increment() const { return fields_.Increment; }
    int32_t Digits() const { return fields_.Digits; }
    bool UpdateAfterPrint() const { return fields_.UpdateAfterPrint; }
    int32_t SavedValue() const { return savedValue_; }
    // Each setter refreshes the text.
    void SetPrefix(const QString& prefix);
    void SetPostfix(const QString& postfix);
    void SetValue(int32_t value);
    void SetIncrement(int32_t increment);
    void SetDigits(int32_t digits); // kept within 0 .. kMaxDigits
    void SetUpdateAfterPrint(bool update) { fields_.UpdateAfterPrint = update; }

    // The text for a value: prefix, the value with at least Digits digits (0: as many as needed,
    // a minus sign ahead of the zeros), postfix.
    static QString FormatCounter(const QString& prefix, int32_t value, int32_t digits, const QString& postfix);
    QString CounterText() const;
    // The value plus the increment, held within the range of int32.
    static int32_t Advance(int32_t value, int32_t increment);
    // Sets the counter text as the whole content.
    void RefreshText();

    void StartPrintJob(bool preview) override;
    void EndPrintJob(bool preview) override;
    void EndLabel() override;
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    std::unique_ptr<TFigure> Clone() const override;
    void Assign(const TFigure& source) override;
    void SaveState(TQDUndoStream& stream) const override;
    void LoadState(TQDUndoStream& stream) override;

protected:
    void DescribeFields(QJsonObject& o) const override;

private:
    TZaehlerfeldRecord fields_;
    int32_t savedValue_ = 1;
};
