#pragma once

#include "controls/TLocalizerForm.h"

#include <QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TDataRecordSource;
class TQDBarcode;

// The barcode dialog: the symbology, the data with a key filter for the chosen type, the add-on,
// the options and a live preview, on a working copy of an engine that the caller takes back on OK.
// With data fields the barcode can be bound to one of them instead of a fixed text.
class TBarcodeDlg : public TLocalizerDialog {
    Q_OBJECT
public:
    // fieldNames: the fields of the document's data source, whose current record (source) gives
    // their values; without fields the field panel stays hidden.
    TBarcodeDlg(QWidget* parent, const TQDBarcode& engine, const QStringList& fieldNames = {},
                const TDataRecordSource* source = nullptr);
    ~TBarcodeDlg() override;

    // The working copy with the settings as edited.
    const TQDBarcode& Engine() const { return *engine_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupForType();
    void TypeChanged();
    void TextChanged();
    void AddOnChanged();
    void OptionsChanged();
    void FieldChanged();
    void EnableTextInputs(bool on);
    void TakeFieldValue(const QString& field);

    std::unique_ptr<TQDBarcode> engine_;
    const TDataRecordSource* source_;
    QComboBox* cbTyp_ = nullptr;
    QLineEdit* edText_ = nullptr;
    QLineEdit* edZusatz_ = nullptr;
    QLabel* lblZusatz_ = nullptr;
    QCheckBox* chPruefziffer_ = nullptr;
    QCheckBox* chTextAnzeigen_ = nullptr;
    QCheckBox* chAECOCcompatible_ = nullptr;
    QLabel* lblText_ = nullptr;
    QLabel* lblValidEntries_ = nullptr;
    QLabel* lblPruefziffer_ = nullptr;
    QLabel* lblPruefzifferB_ = nullptr;
    QWidget* panDBFeld_ = nullptr;
    QComboBox* cbDatenbankfelder_ = nullptr;
    QWidget* pbPreview_ = nullptr;
    bool loading_ = false;
};
