/*
 * Lets the user add, rename, delete and reorder the fields of a design on a private copy of its
 * field list. Every button handler changes fields_ and then calls Fill, which rebuilds the list
 * widget from fields_ and selects a row. UpdateButtons then enables the buttons that suit that
 * row. ApplyTo copies the result back, and EditFieldList calls it after the dialog closes, however
 * it was closed.
 */
#include "document/dialogs/TDlgFeldListe.h"

#include "controls/TDlgInputQuery.h"
#include "platform/UserPrompt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Each key gets its German default text in the constructor through FormDefaultText, and FormText
// reads it back when a prompt is shown.
const QString kNewTitle = QStringLiteral("IDS_FELDNEU1");
const QString kNewPrompt = QStringLiteral("IDS_FELDNEU2");
const QString kRenameTitle = QStringLiteral("IDS_FELDUMBENENNEN1");
const QString kRenamePrompt = QStringLiteral("IDS_FELDUMBENENNEN2");
const QString kDeleteQuestion = QStringLiteral("IDS_FELDLOESCHEN");

QPushButton* Button(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With auto-default off, focusing a button does not make it the default. Enter therefore stays
    // with Schließen, the one button set as default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TDlgFeldListe::TDlgFeldListe(QWidget* parent, const TFeldListe& fields) : TLocalizerDialog(parent) {
    // The dialog edits this copy; the caller's list changes only in ApplyTo.
    fields_.Assign(fields);
    setObjectName(QStringLiteral("DlgFeldListe"));
    setWindowTitle(QStringLiteral("Felder bearbeiten"));
    FormDefaultText(kNewTitle, QStringLiteral("Neues Feld"));
    FormDefaultText(kNewPrompt, QStringLiteral("Bitte geben Sie den Namen des neuen Feldes ein."));
    FormDefaultText(kRenameTitle, QStringLiteral("Feld umbenennen"));
    FormDefaultText(kRenamePrompt, QStringLiteral("Bitte geben Sie den neuen Namen des Feldes ein."));
    FormDefaultText(kDeleteQuestion, QStringLiteral("Soll das ausgewählte Feld wirklich gelöscht werden?"));

    auto* lblFelder = new QLabel(QStringLiteral("verfügbare Felder"), this);
    lblFelder->setObjectName(QStringLiteral("lblFelder"));
    lbFelder_ = new QListWidget(this);
    lbFelder_->setObjectName(QStringLiteral("lbFelder"));
    lblFelder->setBuddy(lbFelder_);
    // The list shows the user's field names, which no language table translates or collects.
    TLocalizer::Instance().ExcludeFromHarvest(TLocalizer::SectionOf(this), lbFelder_->objectName());

    QPushButton* btnNeu = Button("BtnNeu", QStringLiteral("&Neu"), this);
    btnUmbenennen_ = Button("BtnUmbenennen", QStringLiteral("&Umbenennen"), this);
    btnLoeschen_ = Button("BtnLoeschen", QStringLiteral("&Löschen"), this);
    btnNachOben_ = Button("BtnNachOben", QString(), this);
    btnNachOben_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    btnNachOben_->setToolTip(QStringLiteral("Nach oben"));
    btnNachUnten_ = Button("BtnNachUnten", QString(), this);
    btnNachUnten_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    btnNachUnten_->setToolTip(QStringLiteral("Nach unten"));
    QPushButton* btnSchliessen = Button("BtnSchliessen", QStringLiteral("&Schließen"), this);
    btnSchliessen->setDefault(true);

    auto* gbStandard = new QGroupBox(QStringLiteral("diese Felder"), this);
    gbStandard->setObjectName(QStringLiteral("gbStandard"));
    chkStandard_ = new QCheckBox(QStringLiteral("als Standard für neue Etiketten verwenden"), gbStandard);
    chkStandard_->setObjectName(QStringLiteral("chkStandard"));
    auto* standardLayout = new QVBoxLayout(gbStandard);
    standardLayout->addWidget(chkStandard_);

    auto* arrows = new QHBoxLayout;
    arrows->addWidget(btnNachOben_);
    arrows->addWidget(btnNachUnten_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnNeu);
    buttons->addWidget(btnUmbenennen_);
    buttons->addWidget(btnLoeschen_);
    buttons->addLayout(arrows);
    buttons->addStretch();
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(lblFelder);
    listColumn->addWidget(lbFelder_);
    auto* top = new QHBoxLayout;
    top->addLayout(listColumn, 1);
    top->addLayout(buttons);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnSchliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(gbStandard);
    layout->addLayout(bottom);

    connect(btnNeu, &QPushButton::clicked, this, &TDlgFeldListe::NewField);
    connect(btnUmbenennen_, &QPushButton::clicked, this, &TDlgFeldListe::RenameField);
    connect(btnLoeschen_, &QPushButton::clicked, this, &TDlgFeldListe::DeleteField);
    connect(btnNachOben_, &QPushButton::clicked, this, &TDlgFeldListe::MoveUp);
    connect(btnNachUnten_, &QPushButton::clicked, this, &TDlgFeldListe::MoveDown);
    connect(btnSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(lbFelder_, &QListWidget::itemDoubleClicked, this, &TDlgFeldListe::RenameField);
    // Any change of the current row, by the user or by Fill, re-evaluates which buttons are
    // enabled.
    connect(lbFelder_, &QListWidget::currentRowChanged, this, &TDlgFeldListe::UpdateButtons);

    // Fill(0) selects the first field when there is one.
    Fill(0);
    Localize();
}

int TDlgFeldListe::Current() const {
    return lbFelder_->currentRow();
}

void TDlgFeldListe::SetCurrent(int index) {
    if (index >= 0 && index < lbFelder_->count()) lbFelder_->setCurrentRow(index);
}

bool TDlgFeldListe::UseAsDefault() const {
    return chkStandard_->isChecked();
}

void TDlgFeldListe::SetUseAsDefault(bool on) {
    chkStandard_->setChecked(on);
}

void TDlgFeldListe::NewField() {
    QString name;
    if (!InputQuery(this, FormText(kNewTitle), FormText(kNewPrompt), name)) return;
    name = name.trimmed();
    // Cancel, or a name made only of blanks, leaves the list unchanged. Duplicate names are not
    // checked here. The new field is appended, so the last row is selected.
    if (name.isEmpty()) return;
    fields_.AddField(name, QString());
    Fill(fields_.Count() - 1);
}

void TDlgFeldListe::RenameField() {
    const int i = Current();
    if (i < 0) return;
    // Row i indexes both Names() and Ids(). This holds because Fill always rebuilds the rows from
    // Names() in list order.
    QString name = fields_.Names().at(i);
    if (!InputQuery(this, FormText(kRenameTitle), FormText(kRenamePrompt), name)) return;
    name = name.trimmed();
    if (name.isEmpty()) return;
    fields_.Rename(fields_.Ids().at(i), name);
    Fill(i);
}

void TDlgFeldListe::DeleteField() {
    const int i = Current();
    if (i < 0 || !UserPrompt().AskYesNo(FormText(kDeleteQuestion))) return;
    fields_.Delete(i);
    // The same row stays selected unless it was the last. Deleting row 2 of 3 selects row 1, and
    // deleting the only field gives Fill(-1), with no selection.
    Fill(std::min(i, fields_.Count() - 1));
}

void TDlgFeldListe::MoveUp() {
    Move(-1);
}

void TDlgFeldListe::MoveDown() {
    Move(1);
}

void TDlgFeldListe::Move(int step) {
    const int i = Current();
    const int j = i + step;
    // At the top or bottom edge the move does nothing. Otherwise the field swaps with its
    // neighbour and the selection follows it.
    if (i < 0 || j < 0 || j >= fields_.Count()) return;
    fields_.Exchange(i, j);
    Fill(j);
}

void TDlgFeldListe::ApplyTo(TFeldListe& target) const {
    target.Assign(fields_);
    // The default set is saved from the dialog's copy, which by now equals target.
    if (UseAsDefault()) fields_.SaveAsDefault();
}

void TDlgFeldListe::Fill(int current) {
    lbFelder_->clear();
    lbFelder_->addItems(fields_.Names());
    // An out-of-range index leaves no row selected after the clear. UpdateButtons runs regardless,
    // so the buttons match.
    if (current >= 0 && current < lbFelder_->count()) lbFelder_->setCurrentRow(current);
    UpdateButtons();
}

void TDlgFeldListe::UpdateButtons() {
    const int i = Current();
    btnUmbenennen_->setEnabled(i >= 0);
    btnLoeschen_->setEnabled(i >= 0);
    // With three rows, row 0 disables the up arrow and row 2 the down arrow. With no selection,
    // all four are disabled.
    btnNachOben_->setEnabled(i > 0);
    btnNachUnten_->setEnabled(i >= 0 && i < lbFelder_->count() - 1);
}

bool EditFieldList(QWidget* parent, TFeldListe& fields) {
    TDlgFeldListe dialog(parent, fields);
    dialog.exec();
    // The result of exec is ignored, so closing by Escape or the title bar also hands the edits
    // back.
    dialog.ApplyTo(fields);
    return true;
}
