#pragma once

#include "figures/TText.h"

// The fields a field text adds to the text record: the field's id and the name and value it had
// when the record was written, so that a design without that field can re-create it.
struct TFieldTextRecord {
    QString FieldId = QStringLiteral("100001");
    QString FieldName;
    QString FieldValue;

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);
};

// A text that shows the value of a field of the design's field list.
class TFieldText : public TText {
public:
    explicit TFieldText(TFigureHost* owner);

    static constexpr uint8_t kClassByte = 12;
    static constexpr const char* kClassName = "TFieldText";
    static constexpr uint8_t kKind = KindFieldText;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    // What a field text shows for a field the design does not have.
    static constexpr const char* kNotFound = "<Nicht gefunden>";

    const QString& FieldId() const { return fieldId_; }
    // Takes the field; its name and value are remembered while the design has it.
    void SetFieldId(const QString& id);
    // The field's name and value as last seen in the design (or read from the file): what the
    // record carries when the design no longer has the field.
    const QString& KnownName() const { return knownName_; }
    const QString& KnownValue() const { return knownValue_; }
    // The field chooser; true when confirmed (the figure then shows the chosen field).
    bool EditField();
    // The field chooser's result: the figure takes the field, and a changed value goes into the
    // design's field list (every field text showing it is repainted).
    void ApplyField(const QString& id, const QString& value);

    void Draw() override;
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    std::unique_ptr<TFigure> Clone() const override;
    void Assign(const TFigure& source) override;
    void SaveState(TQDUndoStream& stream) const override;
    void LoadState(TQDUndoStream& stream) override;

protected:
    void DescribeFields(QJsonObject& o) const override;
    QString ShownTextFor(IFigureDesign* design) const override;
    // A field text has no text of its own: exports show the field's value as it is.
    QString ExportText() const override;

private:
    // Looks the field up in the design and remembers its name and value; false when it has none.
    bool Lookup(IFigureDesign* design, QString& name, QString& value) const;

    QString fieldId_ = QStringLiteral("100001");
    mutable QString knownName_, knownValue_;
};
