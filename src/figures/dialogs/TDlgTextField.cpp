/*
 * Lets the user choose one of a design's fields and edit its value. The constructor copies each
 * resolvable field's id and value into ids_ and values_ and its name into the list, all in the
 * same order, so one row number indexes all three. shown_ records which row the value box belongs
 * to. StoreValue writes the box back to that row when the row changes or the box loses focus, and
 * ShowValue then loads the new row. EditFieldText applies the chosen id and the box's text to the
 * figure only when the dialog is confirmed with a field chosen.
 */
#include "figures/dialogs/TDlgTextField.h"

#include "controls/DialogButtons.h"
#include "figures/IFigureDesign.h"
#include "figures/TFieldText.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

TDlgTextField::TDlgTextField(QWidget* parent, const IFigureDesign* design, const QString& fieldId)
    : TLocalizerDialog(parent) {
    setObjectName(QStringLiteral("DlgTextField"));
    setWindowTitle(QString::fromUtf8("Feld auswählen"));
    auto* lblFelder = new QLabel(QStringLiteral("Felder"), this);
    lblFelder->setObjectName(QStringLiteral("lblFelder"));
    lbFelder_ = new QListWidget(this);
    lbFelder_->setObjectName(QStringLiteral("lbFelder"));
    lblFelder->setBuddy(lbFelder_);
    auto* lblWert = new QLabel(QStringLiteral("Wert"), this);
    lblWert->setObjectName(QStringLiteral("lblWert"));
    edWert_ = new QLineEdit(this);
    edWert_->setObjectName(QStringLiteral("edWert"));
    edWert_->setMaxLength(kMaxLength);
    lblWert->setBuddy(edWert_);
    // Field names and values are the user's own.
    for (QWidget* w : std::initializer_list<QWidget*>{lbFelder_, edWert_})
        TLocalizer::Instance().ExcludeFromHarvest(TLocalizer::SectionOf(this), w->objectName());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblFelder);
    layout->addWidget(lbFelder_, 1);
    layout->addWidget(lblWert);
    layout->addWidget(edWert_);
    layout->addWidget(OkCancelButtons(this));

    // Row 0 is chosen when the figure's field is not found; with no fields at all SetCurrent
    // ignores it.
    int chosen = 0;
    if (design) {
        for (const QString& id : design->FieldIds()) {
            QString name, value;
            // A field the design cannot resolve takes no row, which keeps list rows, ids_ and
            // values_ aligned.
            if (!design->FindField(id, name, value)) continue;
            // The size before appending is the row this field is about to get.
            if (id == fieldId) chosen = int(ids_.size());
            ids_ << id;
            values_ << value;
            lbFelder_->addItem(name);
        }
    }
    connect(lbFelder_, &QListWidget::currentRowChanged, this, [this](int) {
        // StoreValue must come first: it still writes to the old shown_, which ShowValue then
        // moves to the new row.
        StoreValue();
        ShowValue();
    });
    connect(lbFelder_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    edWert_->installEventFilter(this);
    SetCurrent(chosen);
    Localize();
}

bool TDlgTextField::eventFilter(QObject* watched, QEvent* event) {
    // Saving on focus loss keeps values_ current for the shown row; the event is then passed on
    // unchanged.
    if (watched == edWert_ && event->type() == QEvent::FocusOut) StoreValue();
    return TLocalizerDialog::eventFilter(watched, event);
}

void TDlgTextField::StoreValue() {
    // A shown_ out of range, such as the -1 before any row was shown, writes nothing.
    if (shown_ >= 0 && shown_ < values_.size()) values_[shown_] = edWert_->text();
}

void TDlgTextField::ShowValue() {
    shown_ = lbFelder_->currentRow();
    edWert_->setText(shown_ >= 0 && shown_ < values_.size() ? values_[shown_] : QString());
}

int TDlgTextField::Current() const {
    return lbFelder_->currentRow();
}

void TDlgTextField::SetCurrent(int index) {
    if (index >= 0 && index < lbFelder_->count()) lbFelder_->setCurrentRow(index);
}

QString TDlgTextField::ChosenId() const {
    const int i = Current();
    // With no fields or no current row the id is empty.
    return i >= 0 && i < ids_.size() ? ids_[i] : QString();
}

QString TDlgTextField::Value() const {
    return edWert_->text();
}

bool EditFieldText(QWidget* parent, TFieldText& figure) {
    TDlgTextField dialog(parent, figure.Design(), figure.FieldId());
    // An empty id, as from a design without fields, counts as not confirmed. Value reads the box,
    // which holds the chosen row's text.
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenId().isEmpty()) return false;
    figure.ApplyField(dialog.ChosenId(), dialog.Value());
    return true;
}
