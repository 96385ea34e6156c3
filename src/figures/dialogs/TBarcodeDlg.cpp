/*
 * Edits a working copy of a barcode engine. The constructor copies the given engine's settings,
 * puts the copy in a 70 by 20 box centred on millimetre (0, 0) at no angle, then builds the
 * controls and loads them. Each change handler writes into the copy, refreshes the check-digit
 * label and repaints the preview, which draws that same copy. The flag loading_ makes the handlers
 * return while the code itself fills controls, so those writes are not fed back into the engine. A
 * key filter on both text inputs lets the engine reject or rewrite each typed character.
 */
#include "figures/dialogs/TBarcodeDlg.h"

#include "barcode/Symbology.h"
#include "barcode/TQDBarcode.h"
#include "controls/DialogButtons.h"
#include "figures/TBarcode.h"
#include "figures/TDataRecordSource.h"
#include "platform/TPainterCanvas.h"
#include "render/TScaleCanvas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A data or add-on input without a length limit.
constexpr int kNoLimit = 32767;
// The preview's zoom for a stored type that has no symbology (the list then shows the first type).
constexpr float kUnknownTypeZoom = 0.8f;

// The preview: millimetre (0, 0) in the middle of the box, the type's zoom, the engine's symbol.
class TBarcodePreview : public QWidget {
public:
    // A white window background, so the symbol is previewed on white whatever the style's colours
    // are.
    TBarcodePreview(QWidget* parent, TQDBarcode& engine) : QWidget(parent), engine_(engine) {
        setObjectName(QStringLiteral("pbPreview"));
        setMinimumSize(360, 140);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    // Builds a screen canvas for the widget's own DPI and size. The page offsets of minus half the
    // width and height put millimetre (0, 0), where the constructor centres the engine, in the
    // middle of the box: a 360 by 140 widget gets offsets -180 and -70.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        TDeviceCaps caps;
        caps.DpiX = logicalDpiX();
        caps.DpiY = logicalDpiY();
        caps.Size = size();
        TPainterCanvas target(&painter, caps);
        TScaleCanvas canvas(&target);
        canvas.Init(TCustomScaler::InitScreen);
        // Only the low seven bits of the stored type select the symbology, the same mask the type
        // list uses when it is loaded.
        const Symbology* symbology = FindSymbology(engine_.BarcodeType() & 0x7F);
        canvas.SetZoom(symbology ? symbology->previewZoom : kUnknownTypeZoom);
        canvas.SetPageOffsetX(-width() / 2);
        canvas.SetPageOffsetY(-height() / 2);
        engine_.Draw(canvas);
    }

private:
    // The dialog's working copy, not owned; every repaint reads its current settings.
    TQDBarcode& engine_;
};

} // namespace

// The copy gets the source engine's printer DPI first and then its settings through a record; the
// caller's engine is only read, and takes the edits back through Engine().
TBarcodeDlg::TBarcodeDlg(QWidget* parent, const TQDBarcode& engine, const QStringList& fieldNames,
                         const TDataRecordSource* source)
    : TLocalizerDialog(parent), engine_(std::make_unique<TQDBarcode>()), source_(source) {
    setObjectName(QStringLiteral("BarcodeDlg"));
    setWindowTitle(QStringLiteral("Barcode ändern"));
    engine_->SetPrinterDpi(engine.OwnPrinterDpi());
    TBarcodeRecord::Of(engine).ApplyTo(*engine_);
    // The preview's own box, about millimetre (0, 0).
    engine_->SetWidth(70);
    engine_->SetHeight(20);
    engine_->SetCenterX(0);
    engine_->SetCenterY(0);
    engine_->SetAngle(0);

    // The type list, the computed labels and the field list are excluded from harvesting under
    // this dialog's section, since their texts are set by code.
    const QString section = TLocalizer::SectionOf(this);
    TLocalizer& localizer = TLocalizer::Instance();
    cbTyp_ = new QComboBox(this);
    cbTyp_->setObjectName(QStringLiteral("cbTyp"));
    // Each item carries its symbology's type as data, so types are found with findData and read
    // back with currentData.
    for (const Symbology& symbology : Symbologies())
        cbTyp_->addItem(QString::fromLatin1(symbology.listText), symbology.type);
    localizer.ExcludeFromHarvest(section, cbTyp_->objectName());
    auto* lblTyp = new QLabel(QStringLiteral("Barcodetyp"), this);
    lblTyp->setObjectName(QStringLiteral("lblTyp"));
    lblTyp->setBuddy(cbTyp_);

    lblText_ = new QLabel(this);
    lblText_->setObjectName(QStringLiteral("lblText"));
    edText_ = new QLineEdit(this);
    edText_->setObjectName(QStringLiteral("edText"));
    lblText_->setBuddy(edText_);
    lblValidEntries_ = new QLabel(this);
    lblValidEntries_->setObjectName(QStringLiteral("lblValidEntries"));
    lblPruefzifferB_ = new QLabel(QStringLiteral("Prüfziffer:"), this);
    lblPruefzifferB_->setObjectName(QStringLiteral("lblPruefzifferB"));
    lblPruefziffer_ = new QLabel(this);
    lblPruefziffer_->setObjectName(QStringLiteral("lblPruefziffer"));
    for (QLabel* computed : {lblText_, lblValidEntries_, lblPruefziffer_})
        localizer.ExcludeFromHarvest(section, computed->objectName());

    lblZusatz_ = new QLabel(QStringLiteral("Zusatzcode"), this);
    lblZusatz_->setObjectName(QStringLiteral("lblZusatz"));
    edZusatz_ = new QLineEdit(this);
    edZusatz_->setObjectName(QStringLiteral("edZusatz"));
    lblZusatz_->setBuddy(edZusatz_);

    chPruefziffer_ = new QCheckBox(QStringLiteral("Prüfziffer berechnen"), this);
    chPruefziffer_->setObjectName(QStringLiteral("chPruefziffer"));
    chTextAnzeigen_ = new QCheckBox(QStringLiteral("Text anzeigen"), this);
    chTextAnzeigen_->setObjectName(QStringLiteral("chTextAnzeigen"));
    chAECOCcompatible_ = new QCheckBox(QStringLiteral("AECOC-kompatibel"), this);
    chAECOCcompatible_->setObjectName(QStringLiteral("chAECOCcompatible"));
    chAECOCcompatible_->hide();

    // The document's data fields; there is nothing to bind to without them.
    panDBFeld_ = new QWidget(this);
    panDBFeld_->setObjectName(QStringLiteral("panDBFeld"));
    auto* lblFeld = new QLabel(QStringLiteral("Datenbankfeld"), panDBFeld_);
    lblFeld->setObjectName(QStringLiteral("lblDatenbankfeld"));
    cbDatenbankfelder_ = new QComboBox(panDBFeld_);
    cbDatenbankfelder_->setObjectName(QStringLiteral("cbDatenbankfelder"));
    // The empty first item means no binding; index 0 is treated as unbound throughout.
    cbDatenbankfelder_->addItem(QString());
    cbDatenbankfelder_->addItems(fieldNames);
    localizer.ExcludeFromHarvest(section, cbDatenbankfelder_->objectName());
    lblFeld->setBuddy(cbDatenbankfelder_);
    auto* fieldRow = new QHBoxLayout(panDBFeld_);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->addWidget(lblFeld);
    fieldRow->addWidget(cbDatenbankfelder_, 1);
    panDBFeld_->setVisible(!fieldNames.isEmpty());

    // The preview draws engine_ itself, so any engine change shows after update().
    pbPreview_ = new TBarcodePreview(this, *engine_);

    auto* form = new QFormLayout;
    form->addRow(lblTyp, cbTyp_);
    form->addRow(lblText_, edText_);
    form->addRow(QString(), lblValidEntries_);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(lblPruefzifferB_);
    checkRow->addWidget(lblPruefziffer_, 1);
    form->addRow(QString(), checkRow);
    form->addRow(lblZusatz_, edZusatz_);
    auto* options = new QHBoxLayout;
    options->addWidget(chPruefziffer_);
    options->addWidget(chTextAnzeigen_);
    options->addWidget(chAECOCcompatible_);
    options->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addWidget(panDBFeld_);
    layout->addWidget(pbPreview_, 1);
    layout->addWidget(OkCancelButtons(this));

    // Show: the engine's settings into the controls.
    loading_ = true;
    // The type is masked to seven bits before the lookup. A type not in the list selects row 0,
    // while the engine keeps its own type until the user picks one.
    const int type = engine_->BarcodeType();
    const int index = cbTyp_->findData(type & 0x7F);
    cbTyp_->setCurrentIndex(index < 0 ? 0 : index);
    edText_->setText(engine_->Text());
    edZusatz_->setText(engine_->AddOn());
    chPruefziffer_->setChecked(engine_->CalcCheckDigit());
    chTextAnzeigen_->setChecked(engine_->ShowText());
    chAECOCcompatible_->setChecked(engine_->AECOC());
    // Types whose check character is not optional tick the box, and the engine follows it.
    SetupForType();
    engine_->SetCalcCheckDigit(chPruefziffer_->isChecked());
    // An unbound engine selects the empty row. A field name missing from the list also falls back
    // to row 0, shown as unbound, while the engine keeps that name.
    const int field = engine_->FieldName().isEmpty() ? 0 : cbDatenbankfelder_->findText(engine_->FieldName());
    cbDatenbankfelder_->setCurrentIndex(field < 0 ? 0 : field);
    // A bound field disables both text inputs; row 0 keeps them editable.
    EnableTextInputs(cbDatenbankfelder_->currentIndex() <= 0);
    // Shows the check digit the engine computes for the loaded settings.
    lblPruefziffer_->setText(engine_->CheckDigit());
    loading_ = false;

    edText_->installEventFilter(this);
    edZusatz_->installEventFilter(this);
    // The handlers are connected only after the controls are filled, so the initial values never
    // reach them.
    connect(cbTyp_, &QComboBox::currentIndexChanged, this, &TBarcodeDlg::TypeChanged);
    connect(edText_, &QLineEdit::textChanged, this, &TBarcodeDlg::TextChanged);
    connect(edZusatz_, &QLineEdit::textChanged, this, &TBarcodeDlg::AddOnChanged);
    for (QCheckBox* box : {chPruefziffer_, chTextAnzeigen_, chAECOCcompatible_})
        connect(box, &QCheckBox::toggled, this, &TBarcodeDlg::OptionsChanged);
    connect(cbDatenbankfelder_, &QComboBox::currentIndexChanged, this, &TBarcodeDlg::FieldChanged);
    Localize();
}

// Defined here, where TQDBarcode is a complete type, as the unique_ptr member requires.
TBarcodeDlg::~TBarcodeDlg() = default;

// Fits the labels, the visibility of the check-digit and add-on rows, and the input limits to the
// symbology chosen in the list. A check rule other than Optional disables the box and fixes it:
// ticked for Fixed, cleared for any other rule. A limit of 0 or less means none and becomes
// kNoLimit.
void TBarcodeDlg::SetupForType() {
    // The list holds only types with a row, so there is one.
    const Symbology& setup = *FindSymbology(cbTyp_->currentData().toInt());
    lblText_->setText(LocText(QString::fromLatin1(setup.promptKey)));
    lblValidEntries_->setText(setup.ValidCharsText());
    lblPruefziffer_->setVisible(setup.showsCheckDigit);
    lblPruefzifferB_->setVisible(setup.showsCheckDigit);
    lblZusatz_->setVisible(setup.takesAddOn);
    edZusatz_->setVisible(setup.takesAddOn);
    chPruefziffer_->setEnabled(setup.check == CheckRule::Optional);
    if (setup.check != CheckRule::Optional) chPruefziffer_->setChecked(setup.check == CheckRule::Fixed);
    edText_->setMaxLength(setup.maxText > 0 ? setup.maxText : kNoLimit);
    edZusatz_->setMaxLength(setup.maxAddOn > 0 ? setup.maxAddOn : kNoLimit);
}

// Switching the type clears text and add-on, in the inputs and directly in the engine, then
// re-applies the current field binding and the new type's check rule. A bound field's value is
// fetched again, so a bound barcode keeps its data across a type change.
void TBarcodeDlg::TypeChanged() {
    if (loading_) return;
    engine_->SetBarcodeType(uint8_t(cbTyp_->currentData().toInt()));
    // Clearing the inputs fires textChanged; loading_ keeps those handlers from writing the engine
    // in the middle of the change.
    loading_ = true;
    edText_->clear();
    edZusatz_->clear();
    loading_ = false;
    engine_->SetText(QString());
    engine_->SetAddOn(QString());
    const QString field = cbDatenbankfelder_->currentIndex() > 0 ? cbDatenbankfelder_->currentText() : QString();
    engine_->SetFieldName(field);
    SetupForType();
    // A fixed check box is ticked: the engine follows it.
    engine_->SetCalcCheckDigit(chPruefziffer_->isChecked());
    // The bound field's value refills the text that the clear above emptied.
    if (!field.isEmpty()) TakeFieldValue(field);
    lblPruefziffer_->setText(engine_->CheckDigit());
    pbPreview_->update();
}

// Typed text goes straight into the engine, and the check-digit label is recomputed from it.
void TBarcodeDlg::TextChanged() {
    if (loading_) return;
    engine_->SetText(edText_->text());
    pbPreview_->update();
    lblPruefziffer_->setText(engine_->CheckDigit());
}

// Only the preview is refreshed; the check-digit label is not recalculated here.
void TBarcodeDlg::AddOnChanged() {
    if (loading_) return;
    engine_->SetAddOn(edZusatz_->text());
    pbPreview_->update();
}

// Every toggle writes all three boxes, so one handler serves them all; the hidden AECOC box is
// copied too.
void TBarcodeDlg::OptionsChanged() {
    if (loading_) return;
    engine_->SetCalcCheckDigit(chPruefziffer_->isChecked());
    engine_->SetShowText(chTextAnzeigen_->isChecked());
    engine_->SetAECOC(chAECOCcompatible_->isChecked());
    lblPruefziffer_->setText(engine_->CheckDigit());
    pbPreview_->update();
}

// Without a record source, or when the source returns false for the field, the text stays as it
// is. Otherwise the input is filled under loading_, so TextChanged does not run, and the engine
// gets the value directly.
void TBarcodeDlg::TakeFieldValue(const QString& field) {
    QString value;
    if (source_ && source_->FieldValue(field, value)) {
        loading_ = true;
        edText_->setText(value);
        loading_ = false;
        engine_->SetText(value);
    }
}

// Row 0 unbinds and re-enables the inputs; any other row binds to that field name and pulls its
// current value. Text taken from a field stays in the engine after unbinding.
void TBarcodeDlg::FieldChanged() {
    if (loading_) return;
    const bool bound = cbDatenbankfelder_->currentIndex() > 0;
    if (bound) {
        engine_->SetFieldName(cbDatenbankfelder_->currentText());
        TakeFieldValue(engine_->FieldName());
    } else {
        engine_->SetFieldName(QString());
    }
    EnableTextInputs(!bound);
    lblPruefziffer_->setText(engine_->CheckDigit());
    pbPreview_->update();
}

// Disabled inputs take the dialog's Button colour as background and grey text, enabled ones the
// dialog's Base and Text colours, so a bound barcode reads as locked.
void TBarcodeDlg::EnableTextInputs(bool on) {
    for (QLineEdit* edit : {edText_, edZusatz_}) {
        edit->setEnabled(on);
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        p.setColor(QPalette::Text, on ? palette().color(QPalette::Text) : QColor(Qt::gray));
        edit->setPalette(p);
    }
}

// Single-character key presses in the two inputs go through the engine's FilterKey, which may
// change the character in place. A null result rejects the key with a beep and swallows it; a
// different character is inserted in place of the typed one; an unchanged one passes on to the
// base filter and the line edit. Keys with empty or longer text, such as arrows, are not filtered.
bool TBarcodeDlg::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == edText_ || watched == edZusatz_) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.size() == 1) {
            QChar c = typed[0];
            const bool ctrl = key->modifiers() & Qt::ControlModifier;
            engine_->FilterKey(c, ctrl);
            if (c.isNull()) {
                QApplication::beep();
                return true;
            }
            if (c != typed[0]) {
                // The symbology writes the character differently (capitals).
                static_cast<QLineEdit*>(watched)->insert(QString(c));
                return true;
            }
        }
    }
    return TLocalizerDialog::eventFilter(watched, event);
}
