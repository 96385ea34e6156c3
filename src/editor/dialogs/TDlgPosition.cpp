/*
 * Builds a modal dialog with three group boxes (centre, size, angle) whose five float edits are
 * indexed 0 to 4 in fields_ and prefilled with the start values. Each group is enabled only when
 * its switch is set. With the proportional switch, finishing an edit of width or height recomputes
 * the other from the ratio taken at construction. EditPositionValues runs the dialog and copies
 * back only the groups the switches allow.
 */
#include "editor/dialogs/TDlgPosition.h"

#include "controls/DialogButtons.h"
#include "controls/TKTLFloatEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Rounds to the given number of decimals: Round(12.345, 1) gives 12.3. When the scaled value is
// infinite or NaN, v is returned unchanged.
double Round(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::isfinite(v * f) ? std::nearbyint(v * f) / f : v;
}

} // namespace

TDlgPosition::TDlgPosition(QWidget* parent, const TPositionValues& values, int switches) : TValidatingDialog(parent) {
    setObjectName(QStringLiteral("DlgPosition"));
    setWindowTitle(QStringLiteral("Größe und Position"));
    proportional_ = (switches & PositionProportional) != 0;
    // Width over height of the start values, e.g. 40×20 gives 2. A zero height gives a very large
    // ratio instead of a division by zero.
    ratio_ = values.Height != 0 ? values.Width / values.Height : 99999999999.0;

    auto* layout = new QVBoxLayout(this);
    // first and count index into start, fieldNames and fields_; the second label is null for the
    // one-field angle group.
    struct Group {
        const char* name;
        const char* caption;
        bool enabled;
        int first, count;
        const char* labels[2];
    } const groups[] = {
        {"gbMitte", "Mitte des Elements", (switches & PositionCenter) != 0, 0, 2, {"Horizontal:", "Vertikal:"}},
        {"gbGroesse",
         "Breite und Höhe",
         (switches & (PositionSize | PositionProportional)) != 0,
         2,
         2,
         {"Breite:", "Höhe:"}},
        {"gbWinkel", "Winkel", (switches & PositionAngle) != 0, 4, 1, {"Grad:", nullptr}},
    };
    const double start[5] = {values.CenterX, values.CenterY, values.Width, values.Height, values.Angle};
    const char* fieldNames[5] = {"edMitteX", "edMitteY", "edBreite", "edHoehe", "edWinkel"};
    for (const Group& g : groups) {
        auto* box = new QGroupBox(QString::fromUtf8(g.caption), this);
        box->setObjectName(QString::fromLatin1(g.name));
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < g.count; ++i) {
            const int index = g.first + i;
            auto* label = new QLabel(QString::fromUtf8(g.labels[i]), box);
            // The label's name is "lbl" plus the field name without its two-letter prefix:
            // "edBreite" becomes "lblBreite".
            label->setObjectName(QStringLiteral("lbl%1").arg(QString::fromLatin1(fieldNames[index]).mid(2)));
            auto* field = new TKTLFloatEdit(box);
            field->setObjectName(QString::fromLatin1(fieldNames[index]));
            // Start values are shown rounded to one decimal.
            field->SetValue(Round(start[index], 1));
            label->setBuddy(field);
            grid->addWidget(label, i, 0);
            grid->addWidget(field, i, 1);
            // The unit column: degrees for the angle, millimetres for the other four.
            grid->addWidget(new QLabel(index == 4 ? QStringLiteral("°") : QStringLiteral("mm"), box), i, 2);
            fields_[index] = field;
        }
        // A disabled group still shows its values; Values reads them too, but EditPositionValues
        // discards them.
        box->setEnabled(g.enabled);
        layout->addWidget(box);
    }
    fields_[4]->SetLowerLimit(-360);
    fields_[4]->SetUpperLimit(360);
    if (proportional_) {
        // Connected only in proportional mode; editingFinished fires when the user leaves or
        // confirms the field, not on each keystroke.
        connect(fields_[2], &QLineEdit::editingFinished, this, [this] { KeepProportion(true); });
        connect(fields_[3], &QLineEdit::editingFinished, this, [this] { KeepProportion(false); });
    }
    layout->addWidget(DialogButtonRow(
        this, {{QStringLiteral("BtnOK"), QStringLiteral("&OK"), QDialogButtonBox::AcceptRole, QDialogButtonBox::Ok},
               {QStringLiteral("BtnAbbrechen"), QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole,
                QDialogButtonBox::Cancel, true}}));
    Localize();
}

void TDlgPosition::KeepProportion(bool widthChanged) {
    if (widthChanged)
        fields_[3]->SetValue(Round(fields_[2]->Value() / ratio_, 2));
    else
        fields_[2]->SetValue(Round(fields_[3]->Value() * ratio_, 2));
}

TPositionValues TDlgPosition::Values() const {
    return {fields_[0]->Value(), fields_[1]->Value(), fields_[2]->Value(), fields_[3]->Value(), fields_[4]->Value()};
}

bool EditPositionValues(QWidget* parent, TPositionValues& values, int switches) {
    TDlgPosition dialog(parent, values, switches);
    // On cancel the caller's values stay untouched and false is returned.
    if (dialog.exec() != QDialog::Accepted) return false;
    const TPositionValues edited = dialog.Values();
    // Only what the figure let the user edit is taken.
    if (switches & PositionCenter) {
        values.CenterX = edited.CenterX;
        values.CenterY = edited.CenterY;
    }
    // The same test that enables the size group, so width and height are taken when either switch
    // is set.
    if (switches & (PositionSize | PositionProportional)) {
        values.Width = edited.Width;
        values.Height = edited.Height;
    }
    if (switches & PositionAngle) values.Angle = edited.Angle;
    return true;
}
