/*
 * Builds the dialog that edits one TSheetDefinition. A SchemaView paints a fixed schematic of the
 * page corner with four labels and red dimension marks, and the six length fields are children of
 * that view, placed at the field corners of kDimensions. The counts and the name sit in a form
 * below it. SetDefinition fills the fields, with each length passed through its text form;
 * Definition reads them back as single-precision values with the name trimmed. CanAccept reports
 * every failed check of DefinitionErrors, and Enter in a field moves focus on instead of pressing
 * OK.
 */
#include "catalogue/dialogs/TDlgDefEtikett.h"

#include "base/TLocalizer.h"
#include "controls/DialogButtons.h"
#include "controls/TKTLFloatEdit.h"
#include "controls/TKTLIntegerEdit.h"
#include "platform/NumberText.h"
#include "platform/UserPrompt.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The schematic sheet, in pixels: the page's top-left corner with two rows of two labels.
constexpr int kPageLeft = 20, kPageTop = 20;
// Pixel sizes of the drawn labels and the gap between them, and of the fields placed over the
// drawing.
constexpr int kLabelWidth = 110, kLabelHeight = 70, kGap = 30;
constexpr int kFieldWidth = 60, kFieldHeight = 22;
// Holds the furthest fields: the right marks' fields end at kRight + 5 + 60 = 420 px and the
// bottom gap field at Row(1) + 70 + 20 + 22 = 292 px.
const QSize kSchemaSize(425, 300);

// Left pixel of a label column: Column(0) = 90, Column(1) = 230.
constexpr int Column(int c) {
    return kPageLeft + 70 + c * (kLabelWidth + kGap);
}
// Top pixel of a label row: Row(0) = 80, Row(1) = 180.
constexpr int Row(int r) {
    return kPageTop + 60 + r * (kLabelHeight + kGap);
}

// A red dimension mark from `from` to `to` (horizontal or vertical) and where its field sits.
struct Dimension {
    // The two ends share either their y (a horizontal mark) or their x (a vertical one); the tick
    // drawing relies on that.
    QPoint from, to;
    QPoint field; // top-left corner
};

// 230 + 110 + 15 = 355 px.
constexpr int kRight = Column(1) + kLabelWidth + 15; // the marks right of the labels
// The order is the order of the length fields in the constructor, which takes entry i's field
// corner for field i: width, height, left margin, top margin, horizontal gap, vertical gap.
// Reordering here moves fields onto the wrong marks.
const Dimension kDimensions[] = {
    // label width, above the second column
    {{Column(1), Row(0) - 12}, {Column(1) + kLabelWidth, Row(0) - 12}, {Column(1) + 25, Row(0) - 40}},
    // label height
    {{kRight, Row(0)}, {kRight, Row(0) + kLabelHeight}, {kRight + 5, Row(0) + 24}},
    // left margin
    {{kPageLeft, Row(0) + 35}, {Column(0), Row(0) + 35}, {kPageLeft + 5, Row(0) + 8}},
    // top margin
    {{Column(0) + 55, kPageTop}, {Column(0) + 55, Row(0)}, {Column(0) + 60, kPageTop + 19}},
    // horizontal gap, below the second row
    {{Column(0) + kLabelWidth, Row(1) + kLabelHeight + 15},
     {Column(1), Row(1) + kLabelHeight + 15},
     {Column(0) + kLabelWidth - 15, Row(1) + kLabelHeight + 20}},
    // vertical gap
    {{kRight, Row(0) + kLabelHeight}, {kRight, Row(1)}, {kRight + 5, Row(0) + kLabelHeight + 4}},
};

// Only paints; the length fields are its children and are positioned by the constructor, not by a
// layout.
class SchemaView : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return kSchemaSize; }

protected:
    // Only the top and left edges of the page are drawn, from the page corner to the widget's
    // edges.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The page runs on beyond the drawing to the right and down.
        p.fillRect(QRect(kPageLeft, kPageTop, width() - kPageLeft, height() - kPageTop), Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(kPageLeft, kPageTop, width(), kPageTop);
        p.drawLine(kPageLeft, kPageTop, kPageLeft, height());
        // Fill for the rounded label rectangles; the pen stays black for their outlines.
        p.setBrush(QColor(251, 251, 239));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawRoundedRect(QRect(Column(c), Row(r), kLabelWidth, kLabelHeight), 4, 4);
        p.setPen(QPen(Qt::red, 1));
        for (const Dimension& d : kDimensions) {
            p.drawLine(d.from, d.to);
            // Ticks across both ends.
            const bool across = d.from.y() == d.to.y();
            // A horizontal mark gets vertical ticks 10 px long (5 each side of the end), a
            // vertical mark horizontal ones.
            const QPoint tick = across ? QPoint(0, 5) : QPoint(5, 0);
            p.drawLine(d.from - tick, d.from + tick);
            p.drawLine(d.to - tick, d.to + tick);
        }
    }
};

// A length shown as the text it was stored with, not as the long double of a single-precision value.
double Shown(float length) {
    // Text that does not parse back shows as 0.
    return TextToFloat(SingleToText(length)).value_or(0);
}

} // namespace

TDlgDefEtikett::TDlgDefEtikett(QWidget* parent) : TValidatingDialog(parent) {
    setObjectName(QStringLiteral("DlgDefEtikett"));
    setWindowTitle(QStringLiteral("Etiketten definieren"));

    auto* schema = new SchemaView(this);
    schema->setFixedSize(kSchemaSize);
    // Holds a reference to the member pointer, so the loop below sets edX to edAY directly.
    struct LengthField {
        TKTLFloatEdit*& field;
        const char* name;
        const char* hint;
    };
    const LengthField lengths[] = {
        {edX, "edX", "Breite des Etiketts"},
        {edY, "edY", "Höhe des Etiketts"},
        {edRX, "edRX", "Abstand zum Rand horizontal"},
        {edRY, "edRY", "Abstand zum Rand vertikal"},
        {edAX, "edAX", "Abstand zwischen den Etiketten horizontal"},
        {edAY, "edAY", "Abstand zwischen den Etiketten vertikal"},
    };
    // Pairs lengths[i] with kDimensions[i]; both arrays have six entries.
    for (size_t i = 0; i < std::size(lengths); ++i) {
        auto* field = new TKTLFloatEdit(schema);
        field->setObjectName(QLatin1String(lengths[i].name));
        field->setToolTip(QString::fromUtf8(lengths[i].hint));
        // Each length lies between 0 and 297, the long side of A4 in millimetres; whether the
        // whole layout fits is checked later by DefinitionErrors.
        field->SetLowerLimit(0);
        field->SetUpperLimit(297);
        field->setGeometry(QRect(kDimensions[i].field, QSize(kFieldWidth, kFieldHeight)));
        lengths[i].field = field;
    }
    // Counts from 0 to 100 pass the field; a zero count is then reported as "no labels" on OK.
    auto countField = [&](const char* name) {
        auto* field = new TKTLIntegerEdit(this);
        field->setObjectName(QLatin1String(name));
        field->SetLowerLimit(0);
        field->SetUpperLimit(100);
        field->setFixedWidth(kFieldWidth);
        return field;
    };
    edNX = countField("edNX");
    edNY = countField("edNY");
    edBezeichnung = new TKTLValidateEdit(this);
    edBezeichnung->setObjectName(QStringLiteral("edBezeichnung"));
    // A number outside its range is explained, not only refused.
    for (TKTLValidateEdit* field : findChildren<TKTLValidateEdit*>())
        if (field != edBezeichnung) field->SetInvalidAction(field->InvalidAction() | vaOutOfRangeException);

    auto label = [&](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        return l;
    };
    auto* form = new QFormLayout;
    auto* units = new QLabel(QStringLiteral("Alle Maße in Millimetern"), this);
    units->setObjectName(QStringLiteral("lblEinheit"));
    form->addRow(units);
    form->addRow(label("lblNX", "Anzahl Etiketten horizontal", edNX), edNX);
    form->addRow(label("lblNY", "Anzahl Etiketten vertikal", edNY), edNY);
    form->addRow(label("lblBezeichnung", "Bezeichnung", edBezeichnung), edBezeichnung);

    // The cancel entry's last value turns on its autoDefault, so Return on a focused Abbrechen
    // presses it; OK, the first accept-role button, becomes the default.
    auto* buttons =
        DialogButtonRow(this, {{QStringLiteral("BtnOK"), QStringLiteral("&OK"), QDialogButtonBox::AcceptRole},
                               {QStringLiteral("BtnAbbrechen"), QStringLiteral("&Abbrechen"),
                                QDialogButtonBox::RejectRole, QDialogButtonBox::NoButton, true}});
    // The buttons are found by the object names given above, for the tab order.
    BtnOK = buttons->findChild<QPushButton*>(QStringLiteral("BtnOK"));
    BtnAbbrechen = buttons->findChild<QPushButton*>(QStringLiteral("BtnAbbrechen"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schema);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog takes its size from the layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each widget's successor in this array is the next one Tab reaches, from the label width
    // through the name to the two buttons.
    QWidget* order[] = {edX, edY, edRX, edRY, edAX, edAY, edNX, edNY, edBezeichnung, BtnOK, BtnAbbrechen};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Zero lengths, one label across and down, and an empty name.
    SetDefinition(TSheetDefinition{});
    Localize();
}

void TDlgDefEtikett::SetDefinition(const TSheetDefinition& d) {
    edX->SetValue(Shown(d.labelWidth));
    edY->SetValue(Shown(d.labelHeight));
    edRX->SetValue(Shown(d.marginLeft));
    edRY->SetValue(Shown(d.marginTop));
    edAX->SetValue(Shown(d.gapX));
    edAY->SetValue(Shown(d.gapY));
    edNX->SetValue(d.countX);
    edNY->SetValue(d.countY);
    edBezeichnung->setText(d.name);
}

// Field values are narrowed to float, the precision the sheet keeps; a name of blanks becomes
// empty.
TSheetDefinition TDlgDefEtikett::Definition() const {
    TSheetDefinition d;
    d.labelWidth = float(edX->Value());
    d.labelHeight = float(edY->Value());
    d.marginLeft = float(edRX->Value());
    d.marginTop = float(edRY->Value());
    d.gapX = float(edAX->Value());
    d.gapY = float(edAY->Value());
    d.countX = edNX->Value();
    d.countY = edNY->Value();
    d.name = edBezeichnung->text().trimmed();
    return d;
}

// Each failed check shows its own message, in the order DefinitionErrors gives; accepting goes
// ahead only when none failed.
bool TDlgDefEtikett::CanAccept() {
    const QStringList errors = DefinitionErrors(Definition());
    for (const QString& key : errors)
        UserPrompt().ShowMessage(MessageType::Error, LocText(key));
    return errors.isEmpty();
}

void TDlgDefEtikett::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, which is masked off, so both Enter keys count; Shift,
    // Ctrl or Alt with Enter go to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Only in a line edit; with focus on a button, Enter keeps its usual meaning.
    if (enter && plain && qobject_cast<QLineEdit*>(focusWidget())) {
        focusNextChild();
        event->accept();
        return;
    }
    TValidatingDialog::keyPressEvent(event);
}
