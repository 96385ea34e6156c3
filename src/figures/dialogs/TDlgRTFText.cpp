/*
 * Builds the edit dialog of a rich-text figure and copies its settings back into a figure. The
 * constructor reads the figure once. Its RTF goes into the TRichTextEdit, its margins, frame,
 * corner and pen values into spin boxes, a check box, a combo box and a colour button, and the
 * design's field names into the insert menu. From then on the widgets hold the edited state, and
 * ApplyTo is the only place that writes it into a figure and repaints it. UpdateFrameControls
 * keeps the frame's controls enabled only while the frame is shown.
 */
#include "figures/dialogs/TDlgRTFText.h"

#include "controls/DialogButtons.h"
#include "figures/IFigureDesign.h"
#include "figures/TRTFText.h"
#include "figures/dialogs/TRichTextEdit.h"
#include "platform/ColorRef.h"
#include "richtext/RTFDocument.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a spin box for a length in millimetres from 0 to the given maximum, in steps of 0.1 with
// two decimals; the name becomes its object name.
QDoubleSpinBox* MillimetreBox(const char* name, double maximum, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, maximum);
    box->setDecimals(2);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

// The field names of the figure's design, in list order.
QStringList DesignFieldNames(const TRTFText& figure) {
    QStringList names;
    const IFigureDesign* design = figure.Design();
    // Without a design the list stays empty, which later leaves the field button disabled.
    if (!design) return names;
    for (const QString& id : design->FieldIds()) {
        QString name, value;
        // Ids the design cannot resolve and fields with an empty name are left out, so the menu
        // never gets a blank entry.
        if (design->FindField(id, name, value) && !name.isEmpty()) names << name;
    }
    return names;
}

} // namespace

TDlgRTFText::TDlgRTFText(QWidget* parent, const TRTFText& figure) : TLocalizerDialog(parent) {
    setObjectName(QStringLiteral("DlgRTFText"));
    setWindowTitle(QStringLiteral("Text bearbeiten"));

    edText_ = new TRichTextEdit(this);
    edText_->setObjectName(QStringLiteral("edText"));
    // SetRTF also clears the editor's undo history, so the loaded text cannot be undone.
    edText_->SetRTF(figure.RTF());
    // A new text is typed in the figure's character properties.
    if (figure.RTF().isEmpty()) edText_->ApplyChange(ChangeToProperty(figure.CharProperty()));

    // The names are read once here; the menu is built from this list and does not follow later
    // changes to the design.
    fieldNames_ = DesignFieldNames(figure);
    btnField_ = new QPushButton(QStringLiteral("&Datenfeld einfügen"), this);
    btnField_->setObjectName(QStringLiteral("BtnFeld"));
    btnField_->setAutoDefault(false);
    // With no named fields the button is disabled, so its empty menu cannot be opened.
    btnField_->setEnabled(!fieldNames_.isEmpty());
    auto* fieldMenu = new QMenu(btnField_);
    fieldMenu->setObjectName(QStringLiteral("mnuFelder"));
    for (const QString& name : fieldNames_)
        fieldMenu->addAction(name, this, [this, name] { InsertField(name); });
    btnField_->setMenu(fieldMenu);
    // The menu shows the user's field names, which no language table translates.
    TLocalizer::Instance().ExcludeFromHarvest(TLocalizer::SectionOf(this), fieldMenu->objectName());

    auto* gbMargins = new QGroupBox(QStringLiteral("Ränder"), this);
    gbMargins->setObjectName(QStringLiteral("gbRaender"));
    auto* margins = new QFormLayout(gbMargins);
    // The order left, top, right, bottom of these arrays is the order ApplyTo reads edMargin_[0]
    // to edMargin_[3] back in.
    static const char* const kMarginNames[4] = {"edRandLinks", "edRandOben", "edRandRechts", "edRandUnten"};
    static const char* const kMarginLabels[4] = {"links", "oben", "rechts", "unten"};
    const double values[4] = {figure.RandLinks(), figure.RandOben(), figure.RandRechts(), figure.RandUnten()};
    for (int i = 0; i < 4; ++i) {
        edMargin_[i] = MillimetreBox(kMarginNames[i], 500, gbMargins);
        edMargin_[i]->setValue(values[i]);
        auto* label = new QLabel(QString::fromUtf8(kMarginLabels[i]), gbMargins);
        // The label's name is "lbl" plus the box name without its "ed" prefix, e.g. edRandLinks
        // gives lblRandLinks.
        label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(kMarginNames[i]).mid(2));
        label->setBuddy(edMargin_[i]);
        margins->addRow(label, edMargin_[i]);
    }

    auto* gbFrame = new QGroupBox(QStringLiteral("Rahmen"), this);
    gbFrame->setObjectName(QStringLiteral("gbRahmen"));
    chkFrame_ = new QCheckBox(QStringLiteral("Rahmen anzeigen"), gbFrame);
    chkFrame_->setObjectName(QStringLiteral("chkRahmen"));
    // Any pen style other than none counts as a shown frame; ApplyTo writes a shown frame back as
    // solid.
    chkFrame_->setChecked(figure.PenStyle() != TLinePen::StyleNone);
    cbCorner_ = new QComboBox(gbFrame);
    cbCorner_->setObjectName(QStringLiteral("cbEcken"));
    cbCorner_->addItems({QStringLiteral("eckig"), QStringLiteral("abgeschrägt"), QStringLiteral("abgerundet")});
    // The combo index is the corner style value itself, because ApplyTo stores the index
    // unchanged. A value past CornerRounded has no entry and is shown as index 0.
    cbCorner_->setCurrentIndex(figure.CornerStyle() <= TRTFText::CornerRounded ? figure.CornerStyle() : 0);
    edRadius_ = MillimetreBox("edRadius", 500, gbFrame);
    edRadius_->setValue(figure.CornerRadius());
    edPenWidth_ = MillimetreBox("edStiftbreite", 50, gbFrame);
    edPenWidth_->setValue(figure.PenWidth());
    // The pen colour lives in penColour_, not in a widget; the button only shows it as a swatch.
    penColour_ = ColorFromRef(figure.PenColor());
    btnPenColour_ = new QPushButton(QStringLiteral("&Farbe..."), gbFrame);
    btnPenColour_->setObjectName(QStringLiteral("BtnStiftfarbe"));
    btnPenColour_->setAutoDefault(false);
    ShowPenColour();
    auto* frame = new QFormLayout(gbFrame);
    frame->addRow(chkFrame_);
    auto* lblCorner = new QLabel(QStringLiteral("Ecken"), gbFrame);
    lblCorner->setObjectName(QStringLiteral("lblEcken"));
    frame->addRow(lblCorner, cbCorner_);
    auto* lblRadius = new QLabel(QStringLiteral("Radius"), gbFrame);
    lblRadius->setObjectName(QStringLiteral("lblRadius"));
    frame->addRow(lblRadius, edRadius_);
    auto* lblPenWidth = new QLabel(QStringLiteral("Linienbreite"), gbFrame);
    lblPenWidth->setObjectName(QStringLiteral("lblStiftbreite"));
    frame->addRow(lblPenWidth, edPenWidth_);
    auto* lblPenColour = new QLabel(QStringLiteral("Linienfarbe"), gbFrame);
    lblPenColour->setObjectName(QStringLiteral("lblStiftfarbe"));
    frame->addRow(lblPenColour, btnPenColour_);

    auto* buttons = StandardOkCancelButtons(this);

    auto* side = new QVBoxLayout;
    side->addWidget(btnField_);
    side->addWidget(gbMargins);
    side->addWidget(gbFrame);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(edText_, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);

    connect(btnPenColour_, &QPushButton::clicked, this, &TDlgRTFText::ChoosePenColour);
    connect(chkFrame_, &QCheckBox::toggled, this, &TDlgRTFText::UpdateFrameControls);
    connect(cbCorner_, &QComboBox::currentIndexChanged, this, &TDlgRTFText::UpdateFrameControls);
    // Run once so the enabled state matches the figure's values before the user first changes
    // anything.
    UpdateFrameControls();
    resize(720, 420);
    Localize();
}

void TDlgRTFText::InsertField(const QString& name) {
    // The editor inserts at its caret and takes the focus back.
    edText_->InsertMergeField(name);
}

void TDlgRTFText::ChoosePenColour() {
    // An invalid colour is what getColor returns when the dialog is cancelled; the previous colour
    // then stays.
    const QColor chosen = QColorDialog::getColor(penColour_, this);
    if (!chosen.isValid()) return;
    penColour_ = chosen;
    ShowPenColour();
}

void TDlgRTFText::ShowPenColour() {
    // A 16 by 16 pixmap filled with the colour becomes the button's icon.
    QPixmap swatch(16, 16);
    swatch.fill(penColour_);
    btnPenColour_->setIcon(QIcon(swatch));
}

void TDlgRTFText::UpdateFrameControls() {
    const bool frame = chkFrame_->isChecked();
    cbCorner_->setEnabled(frame);
    // The radius only matters for bevelled or rounded corners, so it stays disabled for square
    // ones even while the frame is shown.
    edRadius_->setEnabled(frame && cbCorner_->currentIndex() != TRTFText::CornerSquare);
    edPenWidth_->setEnabled(frame);
    btnPenColour_->setEnabled(frame);
}

void TDlgRTFText::ApplyTo(TRTFText& figure) const {
    const QString rtf = edText_->RTF();
    // An empty text has no first character to take the format from, so the editor's current format
    // becomes the figure's character property; otherwise the format of the RTF's first character
    // is used.
    figure.SetCharProperty(rtf.isEmpty() ? edText_->CurrentProperty() : FirstCharProperty(rtf));
    figure.SetRTF(rtf);
    figure.SetRandLinks(edMargin_[0]->value());
    figure.SetRandOben(edMargin_[1]->value());
    figure.SetRandRechts(edMargin_[2]->value());
    figure.SetRandUnten(edMargin_[3]->value());
    // Starting from the figure's own pen keeps any pen fields the dialog does not edit.
    TLinePen pen = figure.Pen();
    pen.Style = chkFrame_->isChecked() ? TLinePen::StyleSolid : TLinePen::StyleNone;
    pen.Width = edPenWidth_->value();
    pen.Color = ColorRefOf(penColour_);
    figure.SetPen(pen);
    figure.SetCornerStyle(uint8_t(cbCorner_->currentIndex()));
    figure.SetCornerRadius(float(edRadius_->value()));
    figure.Repaint();
}
