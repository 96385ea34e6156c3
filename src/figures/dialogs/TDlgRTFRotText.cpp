/*
 * Edits a circle-text figure. The constructor copies the figure's RTF, letter spacing, circle side
 * and horizontal alignment into a rich-text editor, a spin box and two combo boxes. ApplyTo writes
 * all of them back in one step and repaints, so nothing reaches the figure until the caller calls
 * it.
 */
#include "figures/dialogs/TDlgRTFRotText.h"

#include "controls/DialogButtons.h"
#include "figures/TRotateRTFText.h"
#include "figures/dialogs/TRichTextEdit.h"
#include "richtext/RTFDocument.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

TDlgRTFRotText::TDlgRTFRotText(QWidget* parent, const TRotateRTFText& figure) : TLocalizerDialog(parent) {
    setObjectName(QStringLiteral("DlgRTFRotText"));
    setWindowTitle(QStringLiteral("Kreistext bearbeiten"));

    edText_ = new TRichTextEdit(this);
    edText_->setObjectName(QStringLiteral("edText"));
    edText_->SetRTF(figure.RTF());
    // A new text is typed in the figure's character properties.
    if (figure.RTF().isEmpty()) edText_->ApplyChange(ChangeToProperty(figure.CharProperty()));

    edSpacing_ = new QDoubleSpinBox(this);
    edSpacing_->setObjectName(QStringLiteral("edAbstand"));
    edSpacing_->setRange(kMinSpacing, kMaxSpacing);
    edSpacing_->setDecimals(2);
    edSpacing_->setSingleStep(0.1);
    // A stored spacing outside 0.1 to 5 is shown clamped, and ApplyTo writes the clamped value
    // back.
    edSpacing_->setValue(std::clamp(figure.LetterSpacing(), kMinSpacing, kMaxSpacing));
    cbStyle_ = new QComboBox(this);
    cbStyle_->setObjectName(QStringLiteral("cbStil"));
    cbStyle_->addItems({QStringLiteral("Text oben im Kreis"), QStringLiteral("Text unten im Kreis")});
    cbStyle_->setCurrentIndex(figure.CircleStyle() == TRotateRTFText::CircleTop ? 0 : 1);
    cbAlign_ = new QComboBox(this);
    cbAlign_->setObjectName(QStringLiteral("cbAusrichtung"));
    cbAlign_->addItems({QStringLiteral("links"), QStringLiteral("zentriert"), QStringLiteral("rechts")});
    // Alignments 0 and 2 select the left and right rows; any other value shows as centred, for
    // example 1 or 5 both give row 1.
    cbAlign_->setCurrentIndex(figure.HAlign() == 0 ? 0 : figure.HAlign() == 2 ? 2 : 1);

    auto* form = new QFormLayout;
    auto* lblSpacing = new QLabel(QStringLiteral("Buchstabenabstand"), this);
    lblSpacing->setObjectName(QStringLiteral("lblAbstand"));
    form->addRow(lblSpacing, edSpacing_);
    auto* lblStyle = new QLabel(QStringLiteral("Stil"), this);
    lblStyle->setObjectName(QStringLiteral("lblStil"));
    form->addRow(lblStyle, cbStyle_);
    auto* lblAlign = new QLabel(QStringLiteral("Ausrichtung"), this);
    lblAlign->setObjectName(QStringLiteral("lblAusrichtung"));
    form->addRow(lblAlign, cbAlign_);

    auto* buttons = StandardOkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edText_, 1);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(560, 360);
    Localize();
}

void TDlgRTFRotText::ApplyTo(TRotateRTFText& figure) const {
    const QString rtf = edText_->RTF();
    // An empty text keeps the editor's current character properties, which the constructor applies
    // again to start the next text; otherwise the figure takes the properties of the first
    // character.
    figure.SetCharProperty(rtf.isEmpty() ? edText_->CurrentProperty() : FirstCharProperty(rtf));
    figure.SetRTF(rtf);
    figure.SetLetterSpacing(edSpacing_->value());
    figure.SetCircleStyle(cbStyle_->currentIndex() == 0 ? TRotateRTFText::CircleTop : TRotateRTFText::CircleBottom);
    // Only the horizontal alignment changes; the vertical one is passed back as the figure has it.
    figure.SetTextAlign(cbAlign_->currentIndex(), figure.VAlign());
    figure.Repaint();
}
