/*
 * Adds a third range choice to the shared print dialog: a range of designs given by two numeric
 * fields. It also turns the dialog's state into a TPagePrintChoices. The constructor adds the new
 * radio button to the base dialog's range button group when it finds one. It places the five range
 * widgets in row 2 of the base's range layout, hides them when there is only one design, and then
 * calls Finish. Choices reads the copies and the checked radio button, and repairs the two fields
 * so that From and To lie in 1..designCount_ with From not above To.
 */
#include "print/dialogs/TQDDruckDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <utility>

TQDDruckDlg::TQDDruckDlg(int designCount, bool hasSelection, QWidget* parent)
    : TCustomDruckDlg(hasSelection, parent), designCount_(std::max(1, designCount)) {
    setObjectName(QStringLiteral("QDDruckDlg"));
    rbSeiten = new QRadioButton(QStringLiteral("Seiten"), gbBereich);
    rbSeiten->setObjectName(QStringLiteral("rbSeiten"));
    if (auto* range = gbBereich->findChild<QButtonGroup*>(QStringLiteral("RangeGroup"))) range->addButton(rbSeiten);
    lblVon = new QLabel(QStringLiteral("von:"), gbBereich);
    lblVon->setObjectName(QStringLiteral("lblVon"));
    lblBis = new QLabel(QStringLiteral("bis:"), gbBereich);
    lblBis->setObjectName(QStringLiteral("lblBis"));
    auto field = [&](const char* name, int value) {
        auto* edit = new QLineEdit(QString::number(value), gbBereich);
        edit->setObjectName(QLatin1String(name));
        // The validator only limits typing; a field can still be left empty or half typed, which
        // Choices repairs.
        edit->setValidator(new QIntValidator(1, designCount_, edit));
        edit->setMaximumWidth(50);
        // Editing either field selects the range choice, so typing a range needs no extra click on
        // the radio button.
        connect(edit, &QLineEdit::textEdited, rbSeiten, [this] { rbSeiten->setChecked(true); });
        return edit;
    };
    edVon = field("edVon", 1);
    edBis = field("edBis", designCount_);
    RangeLayout()->addWidget(rbSeiten, 2, 0);
    RangeLayout()->addWidget(lblVon, 2, 1);
    RangeLayout()->addWidget(edVon, 2, 2);
    RangeLayout()->addWidget(lblBis, 2, 3);
    RangeLayout()->addWidget(edBis, 2, 4);
    for (QWidget* w : {static_cast<QWidget*>(rbSeiten), static_cast<QWidget*>(lblVon), static_cast<QWidget*>(edVon),
                       static_cast<QWidget*>(lblBis), static_cast<QWidget*>(edBis)})
        w->setVisible(designCount_ > 1);
    Finish();
}

TPagePrintChoices TQDDruckDlg::Choices() const {
    TPagePrintChoices c;
    c.Copies = Copies();
    c.PrintRange = rbAuswahl->isChecked()  ? TPagePrintChoices::Selection
                   : rbSeiten->isChecked() ? TPagePrintChoices::FromTo
                                           : TPagePrintChoices::All;
    bool fromOk = false, toOk = false;
    const int from = edVon->text().toInt(&fromOk), to = edBis->text().toInt(&toOk);
    // A field left empty takes the other one's value.
    c.From = std::clamp(fromOk ? from : toOk ? to : 1, 1, designCount_);
    c.To = std::clamp(toOk ? to : fromOk ? from : designCount_, 1, designCount_);
    // A range typed backwards means the same designs; it never becomes an empty job.
    if (c.From > c.To) std::swap(c.From, c.To);
    return c;
}
