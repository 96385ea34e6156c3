/*
 * Provides the dialog for a text laid on a circle, together with the spin box for its letter
 * spacing. The constructor fills the line edit, the spacing box and the two-item style group from
 * the figure, and the getters read those widgets back. ApplyTo copies the getters' results into a
 * figure. EditCircleText runs the dialog modally and changes the figure only when it is accepted.
 */
#include "figures/dialogs/TDlgRotText.h"

#include "controls/DialogButtons.h"
#include "controls/TRadioGroup.h"
#include "figures/TRotateText.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

TLetterSpacingEdit::TLetterSpacingEdit(QWidget* parent) : QDoubleSpinBox(parent) {
    setDecimals(6);
    // Any value outside 0.1 to 5 is clamped by the spin box, including a figure's value set in the
    // dialog's constructor.
    setRange(0.1, 5.0);
    setSingleStep(0.1);
    setValue(1.0);
}

QString TLetterSpacingEdit::textFromValue(double value) const {
    // Steps of 0.1 leave binary remainders; the spacing is shown to a tenth of a thousandth.
    const double shown = std::round(value * 10000) / 10000;
    return locale().toString(shown, 'g', QLocale::FloatingPointShortest);
}

TDlgRotText::TDlgRotText(QWidget* parent, const TRotateText& figure) : TLocalizerDialog(parent) {
    setObjectName(QStringLiteral("DlgRotText"));
    setWindowTitle(QString::fromUtf8("kreisförmigerText"));
    auto* lblText = new QLabel(QStringLiteral("Text"), this);
    lblText->setObjectName(QStringLiteral("lblText"));
    edText_ = new QLineEdit(this);
    edText_->setObjectName(QStringLiteral("edText"));
    edText_->setMaxLength(kMaxLength);
    // The text is the user's own, so the localizer leaves it out of its harvest.
    TLocalizer::Instance().ExcludeFromHarvest(TLocalizer::SectionOf(this), edText_->objectName());
    lblText->setBuddy(edText_);
    auto* lblAbstand = new QLabel(QStringLiteral("Buchstabenabstand"), this);
    lblAbstand->setObjectName(QStringLiteral("lblAbstand"));
    edAbstand_ = new TLetterSpacingEdit(this);
    edAbstand_->setObjectName(QStringLiteral("edAbstand"));
    lblAbstand->setBuddy(edAbstand_);
    rgStil_ = new TRadioGroup(this);
    rgStil_->setObjectName(QStringLiteral("rgStil"));
    rgStil_->setTitle(QStringLiteral("Stil"));
    rgStil_->SetItems({QStringLiteral("Text oben im Kreis"), QStringLiteral("Text unten im Kreis")});

    auto* form = new QFormLayout;
    form->addRow(lblText, edText_);
    form->addRow(lblAbstand, edAbstand_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rgStil_);
    layout->addWidget(OkCancelButtons(this));

    edText_->setText(figure.Text());
    edAbstand_->setValue(figure.LetterSpacing()); // kept within the range by the box
    // Any style other than 1 is shown as the first item, text along the top.
    rgStil_->SetItemIndex(figure.CircleStyle() == 1 ? 1 : 0);
    Localize();
}

QString TDlgRotText::Text() const {
    return edText_->text();
}

double TDlgRotText::LetterSpacing() const {
    return edAbstand_->value();
}

int TDlgRotText::CircleStyle() const {
    // Any index other than 1, such as no selection, gives style 0.
    return rgStil_->ItemIndex() == 1 ? 1 : 0;
}

void TDlgRotText::ApplyTo(TRotateText& figure) const {
    figure.SetLetterSpacing(LetterSpacing());
    figure.SetText(Text());
    figure.SetCircleStyle(CircleStyle());
}

bool EditCircleText(QWidget* parent, TRotateText& figure) {
    TDlgRotText dialog(parent, figure);
    // A cancelled dialog leaves the figure untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.ApplyTo(figure);
    return true;
}
