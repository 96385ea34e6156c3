/*
 * Edits a counter figure. The constructor copies the figure's values into inputs, including hidden
 * ones for prefix, postfix and increment. Changes to start value or digits rebuild a preview list
 * through PreviewTexts. ApplyTo writes every input back, hidden ones included, so values the
 * dialog does not offer pass through unchanged.
 */
#include "figures/dialogs/TZaehlerfeldDlg.h"

#include "controls/DialogButtons.h"
#include "figures/TZaehlerfeld.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

TZaehlerfeldDlg::TZaehlerfeldDlg(QWidget* parent, const TZaehlerfeld& figure) : TLocalizerDialog(parent) {
    setObjectName(QStringLiteral("ZaehlerfeldDlg"));
    setWindowTitle(QStringLiteral("Zählerfeld"));

    // The start and increment inputs span the whole int range, so any value the figure holds loads
    // without being clipped.
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    edStart_ = new QSpinBox(this);
    edStart_->setObjectName(QStringLiteral("edStartwert"));
    edStart_->setRange(kMin, kMax);
    edStart_->setValue(figure.Value());
    edDigits_ = new QSpinBox(this);
    edDigits_->setObjectName(QStringLiteral("edStellen"));
    // 0 means as many digits as the value needs; the top is the record's own limit.
    edDigits_->setRange(0, TZaehlerfeldRecord::kMaxDigits);
    edDigits_->setValue(figure.Digits());
    chkUpdate_ = new QCheckBox(QStringLiteral("Startwert nach Druck aktualisieren"), this);
    chkUpdate_->setObjectName(QStringLiteral("chkAktualisieren"));
    chkUpdate_->setChecked(figure.UpdateAfterPrint());

    // Kept, not offered.
    edPrefix_ = new QLineEdit(figure.Prefix(), this);
    edPrefix_->setObjectName(QStringLiteral("edPrefix"));
    edPrefix_->hide();
    edPostfix_ = new QLineEdit(figure.Postfix(), this);
    edPostfix_->setObjectName(QStringLiteral("edPostfix"));
    edPostfix_->hide();
    edIncrement_ = new QSpinBox(this);
    edIncrement_->setObjectName(QStringLiteral("edSchrittweite"));
    edIncrement_->setRange(kMin, kMax);
    edIncrement_->setValue(figure.Increment());
    // The hidden increment still drives the preview, since PreviewTexts advances by it.
    edIncrement_->hide();

    lbPreview_ = new QListWidget(this);
    lbPreview_->setObjectName(QStringLiteral("lbVorschau"));
    lbPreview_->setSelectionMode(QAbstractItemView::NoSelection);
    lbPreview_->setFocusPolicy(Qt::NoFocus);
    // The preview lines are computed values, so the list is excluded from harvesting under this
    // dialog's section.
    TLocalizer::Instance().ExcludeFromHarvest(TLocalizer::SectionOf(this), lbPreview_->objectName());

    auto* form = new QFormLayout;
    auto* lblStart = new QLabel(QStringLiteral("Startwert"), this);
    lblStart->setObjectName(QStringLiteral("lblStartwert"));
    lblStart->setBuddy(edStart_);
    form->addRow(lblStart, edStart_);
    auto* lblDigits = new QLabel(QStringLiteral("Feste Stellenanzahl (0 = automatisch)"), this);
    lblDigits->setObjectName(QStringLiteral("lblStellen"));
    lblDigits->setBuddy(edDigits_);
    form->addRow(lblDigits, edDigits_);
    form->addRow(chkUpdate_);
    auto* lblPreview = new QLabel(QStringLiteral("Vorschau"), this);
    lblPreview->setObjectName(QStringLiteral("lblVorschau"));

    auto* buttons = StandardOkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblPreview);
    layout->addWidget(lbPreview_, 1);
    layout->addWidget(buttons);

    // Only start and digits are watched, because the hidden inputs cannot change while the dialog
    // is open.
    connect(edStart_, &QSpinBox::valueChanged, this, &TZaehlerfeldDlg::UpdatePreview);
    connect(edDigits_, &QSpinBox::valueChanged, this, &TZaehlerfeldDlg::UpdatePreview);
    UpdatePreview();
    // Localize runs last, once every child widget exists.
    Localize();
}

QStringList TZaehlerfeldDlg::PreviewTexts() const {
    QStringList texts;
    // Each line formats the current value and then steps it by the increment. With start 7,
    // increment 1 and 3 digits, the five lines hold 007 through 011 between prefix and postfix.
    int32_t value = edStart_->value();
    for (int i = 0; i < kPreviewCount; ++i) {
        texts << TZaehlerfeld::FormatCounter(edPrefix_->text(), value, edDigits_->value(), edPostfix_->text());
        value = TZaehlerfeld::Advance(value, edIncrement_->value());
    }
    return texts;
}

void TZaehlerfeldDlg::UpdatePreview() {
    lbPreview_->clear();
    lbPreview_->addItems(PreviewTexts());
}

// Fields are stored first and Repaint comes last, so the figure's text is rebuilt from the full
// new set of values.
void TZaehlerfeldDlg::ApplyTo(TZaehlerfeld& figure) const {
    figure.SetPrefix(edPrefix_->text());
    figure.SetPostfix(edPostfix_->text());
    figure.SetIncrement(edIncrement_->value());
    figure.SetDigits(edDigits_->value());
    figure.SetUpdateAfterPrint(chkUpdate_->isChecked());
    figure.SetValue(edStart_->value());
    figure.Repaint();
}
