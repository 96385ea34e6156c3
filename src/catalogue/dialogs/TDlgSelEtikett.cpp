/*
 * Shows the label catalogue and lets the user choose, create, change and delete label stock. Row i
 * of the list is always catalogue entry i, so adding and deleting touch the catalogue and the list
 * at the same index. Every selection change runs lbEtikettClick, which refreshes the description,
 * the orientation choice, the preview and which commands are enabled. The orientation lives in the
 * selected TEtikett itself: ApplyOrientation copies the radio choice into it before painting and
 * before the sheet is handed out. Choose stores the chosen index under kLastSheetChoice, which the
 * constructor reads back to preselect.
 */
#include "catalogue/dialogs/TDlgSelEtikett.h"

#include "base/SettingsKeys.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "catalogue/TSheetDefinition.h"
#include "catalogue/dialogs/TDlgDefEtikett.h"
#include "controls/EValidation.h"
#include "controls/ErrorReport.h"
#include "controls/TRadioGroup.h"
#include "document/TEtikett.h"
#include "platform/TPainterCanvas.h"
#include "platform/UserPrompt.h"
#include "render/TScaleCanvas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace {

// Side in pixels of the square preview; the description below it has the same width.
constexpr int kPreviewSide = 150;
// Each list row stores its entry's catalogue key under this role.
constexpr int kKeyRole = Qt::UserRole;

// A widget painted by its owner.
class PaintBox : public QWidget {
public:
    // The callback is called with the box itself on every paint event.
    PaintBox(QWidget* parent, std::function<void(QWidget*)> paint) : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override { paint_(this); }

private:
    std::function<void(QWidget*)> paint_;
};

// Runs a command of the dialog; its failure is shown, and the dialog goes on.
template <typename Command> void Guarded(Command command) {
    RunGuarded(command);
}

} // namespace

TDlgSelEtikett::TDlgSelEtikett(QWidget* parent) : TLocalizerDialog(parent) {
    setObjectName(QStringLiteral("DlgSelEtikett"));
    setWindowTitle(QStringLiteral("Vorlage auswählen"));
    // Default texts for these two ids.
    FormDefaultText(QStringLiteral("ID_Grusskarten"), QStringLiteral("Grußkarten"));
    FormDefaultText(QStringLiteral("ID_Geschaeftskarten"), QStringLiteral("Geschäftskarten"));
    // The entries and the description are texts of the stock, not of the window.
    TLocalizer::Instance().ExcludeFromHarvest(TLocalizer::SectionOf(this), QStringLiteral("lbEtikett"),
                                              QStringLiteral("Items"));
    TLocalizer::Instance().ExcludeFromHarvest(TLocalizer::SectionOf(this), QStringLiteral("lblBeschreibung"));

    lbEtikett = new QListWidget(this);
    lbEtikett->setObjectName(QStringLiteral("lbEtikett"));
    lbEtikett->setUniformItemSizes(true);
    lbEtikett->setMinimumSize(380, 360);

    rgAusrichtung = new TRadioGroup(this);
    rgAusrichtung->setObjectName(QStringLiteral("rgAusrichtung"));
    rgAusrichtung->setTitle(QStringLiteral("Ausrichtung"));
    rgAusrichtung->SetItems({QStringLiteral("Hochformat"), QStringLiteral("Querformat")});

    auto* gbVorschau = new QGroupBox(QStringLiteral("Vorschau"), this);
    gbVorschau->setObjectName(QStringLiteral("gbVorschau"));
    // The box is a child of the dialog, so the captured this outlives every call.
    pbVorschau = new PaintBox(gbVorschau, [this](QWidget* box) { pbVorschauPaint(box); });
    pbVorschau->setObjectName(QStringLiteral("pbVorschau"));
    pbVorschau->setFixedSize(kPreviewSide, kPreviewSide);
    // The description of the chosen stock, under its sheet.
    lblBeschreibung = new QLabel(gbVorschau);
    lblBeschreibung->setObjectName(QStringLiteral("lblBeschreibung"));
    lblBeschreibung->setWordWrap(true);
    lblBeschreibung->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblBeschreibung->setFixedWidth(kPreviewSide);
    // Keeps room for three lines of description whatever the chosen stock.
    lblBeschreibung->setMinimumHeight(3 * lblBeschreibung->fontMetrics().lineSpacing());
    auto* previewLayout = new QVBoxLayout(gbVorschau);
    previewLayout->addWidget(pbVorschau, 0, Qt::AlignCenter);
    previewLayout->addWidget(lblBeschreibung, 0, Qt::AlignHCenter);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    BtnOK = button("BtnOK", "&OK");
    BtnOK->setDefault(true);
    BtnAbbrechen = button("BtnAbbrechen", "&Abbrechen");
    BtnOeffnen = button("BtnOeffnen", "Ö&ffnen");
    // Hidden until the caller shows them through the two setters.
    BtnOeffnen->setVisible(false);
    BtnDesignWizzard = button("BtnDesignWizzard", "Design-&Wizzard");
    BtnDesignWizzard->setVisible(false);
    cmdNeu = button("cmdNeu", "&Neu");
    cmdAendern = button("cmdAendern", "Än&dern");
    cmdLoeschen = button("cmdLoeschen", "&Löschen");
    // Enabled by the selection step only for entries of the user's own.
    cmdAendern->setEnabled(false);
    cmdLoeschen->setEnabled(false);

    auto* middle = new QVBoxLayout;
    middle->addWidget(rgAusrichtung);
    middle->addWidget(gbVorschau);
    middle->addStretch();
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BtnOK, BtnAbbrechen, BtnOeffnen, BtnDesignWizzard})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {cmdNeu, cmdAendern, cmdLoeschen})
        buttons->addWidget(b);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lbEtikett, 1);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The row number the signal passes is ignored; the step reads the current row itself.
    connect(lbEtikett, &QListWidget::currentRowChanged, this, [this] { lbEtikettClick(); });
    connect(lbEtikett, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });
    connect(rgAusrichtung, &TRadioGroup::ItemClicked, this, [this](int index) { rgAusrichtungClick(index); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Closes without Choose, so the orientation is not applied and the choice is not stored.
    connect(BtnOeffnen, &QPushButton::clicked, this, [this] { done(OpenResult); });
    connect(BtnDesignWizzard, &QPushButton::clicked, this, [this] { DesignWizardClick(); });
    // Only the three commands that change the catalogue run guarded: a failure is shown and the
    // dialog stays open.
    connect(cmdNeu, &QPushButton::clicked, this, [this] { Guarded([this] { cmdNeuClick(); }); });
    connect(cmdAendern, &QPushButton::clicked, this, [this] { Guarded([this] { cmdAendernClick(); }); });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] { Guarded([this] { cmdLoeschenClick(); }); });

    // Entries are loaded first; each row is inserted at its entry's index, so the list order is
    // the catalogue order.
    catalogue_.LoadEntries();
    for (int i = 0; i < catalogue_.Count(); ++i)
        AddItem(i);
    // The first row is chosen before the stored one, so a missing or out-of-range stored index
    // still leaves a selection: with 5 entries, a stored 7 keeps row 0.
    Select(0);
    const int last = Settings().ReadInteger(SettingsKeys::kGeneral, SettingsKeys::kLastSheetChoice, 0);
    if (last >= 0 && last < catalogue_.Count()) Select(last);
    // Run once more so the controls are right even when no row change was signalled, as with an
    // empty catalogue.
    lbEtikettClick();

    Localize();
}

TDlgSelEtikett::~TDlgSelEtikett() = default;

void TDlgSelEtikett::SetOpenButtonVisible(bool visible) {
    BtnOeffnen->setVisible(visible);
}

void TDlgSelEtikett::SetDesignWizardButtonVisible(bool visible) {
    BtnDesignWizzard->setVisible(visible);
}

void TDlgSelEtikett::SelectMatching(const TEtikett& sheet) {
    Select(0);
    const int match = catalogue_.FindMatching(sheet);
    if (match >= 0) Select(match);
    lbEtikettClick();
}

void TDlgSelEtikett::SetLandscape(bool landscape) {
    TEtikett* sheet = Selected();
    if (!sheet) return;
    // The radio group shows what the sheet reports after the call, not what was asked, so stock
    // that keeps its orientation stays upright.
    sheet->SetLandscape(landscape ? 1 : 0);
    rgAusrichtung->SetItemIndex(sheet->Landscape() ? 1 : 0);
    pbVorschau->update();
}

TEtikett* TDlgSelEtikett::Selected() const {
    const int index = SelectedIndex();
    return index >= 0 ? &catalogue_.Sheet(index) : nullptr;
}

const TEtikett* TDlgSelEtikett::SelectedSheet() const {
    // The radio choice is written into the sheet first, so the caller gets the orientation the
    // dialog shows.
    ApplyOrientation();
    return Selected();
}

int TDlgSelEtikett::SelectedIndex() const {
    const int row = lbEtikett->currentRow();
    // -1 for no row and for a row beyond the catalogue's entries.
    return row >= 0 && row < catalogue_.Count() ? row : -1;
}

void TDlgSelEtikett::AddItem(int index) {
    // index must be the entry's position in the catalogue, as the list mirrors it row for row.
    auto* item = new QListWidgetItem;
    item->setData(kKeyRole, catalogue_.Key(index));
    lbEtikett->insertItem(index, item);
    ShowEntry(index);
}

void TDlgSelEtikett::ShowEntry(int index) {
    const TEtikett& sheet = catalogue_.Sheet(index);
    QListWidgetItem* item = lbEtikett->item(index);
    item->setText(sheet.ShownName());
    item->setToolTip(sheet.ShownDescription());
}

void TDlgSelEtikett::Select(int index) {
    // An index outside the list is ignored and leaves the current row as it was.
    if (index >= 0 && index < lbEtikett->count()) lbEtikett->setCurrentRow(index);
}

void TDlgSelEtikett::lbEtikettClick() {
    const int index = SelectedIndex();
    const TEtikett* sheet = Selected();
    // Without a selected sheet, OK and the design wizard are off; Open stays as it is.
    BtnOK->setEnabled(sheet != nullptr);
    BtnDesignWizzard->setEnabled(sheet != nullptr);
    lblBeschreibung->setText(sheet ? sheet->ShownDescription() : QString());
    if (!sheet) {
        rgAusrichtung->setEnabled(false);
        cmdAendern->setEnabled(false);
        cmdLoeschen->setEnabled(false);
        pbVorschau->update();
        return;
    }
    rgAusrichtung->SetItemIndex(sheet->Landscape() ? 1 : 0);
    pbVorschau->update();
    // Stock flagged with a fixed orientation cannot be switched.
    rgAusrichtung->setEnabled(!(sheet->KindFlags() & TEtikett::FixedOrientation));
    // Only entries whose key the catalogue counts as the user's may be changed or deleted.
    const bool own = TLabelCatalogue::IsUserKey(catalogue_.Key(index));
    cmdLoeschen->setEnabled(own);
    cmdAendern->setEnabled(own);
}

void TDlgSelEtikett::rgAusrichtungClick(int index) {
    // Item 1 is "Querformat", in the order the items were set.
    SetLandscape(index == 1);
}

void TDlgSelEtikett::ApplyOrientation() const {
    // Writes through the pointer into the catalogue's sheet, although the method is const.
    if (TEtikett* sheet = Selected()) sheet->SetLandscape(rgAusrichtung->ItemIndex() == 1 ? 1 : 0);
}

// The longer page side spans side - 1 pixels. For an A4 sheet in the 150 px box the scale is 149 /
// 297, about 0.502 px per mm; shown upright, the 210 mm width takes about 105 px, so the scroll is
// about (105 - 150) / 2 = -22 px.
void TDlgSelEtikett::pbVorschauPaint(QWidget* box) const {
    ApplyOrientation();
    const TEtikett* sheet = Selected();
    if (!sheet) return;
    const double longer = std::max(sheet->PageWidth(), sheet->PageHeight());
    // A damaged stored page size draws nothing rather than nonsense.
    if (!std::isfinite(longer) || longer <= 0) return;
    const int side = box->width();
    TPainterCanvas target(box);
    TScaleCanvas canvas(&target);
    // side - 1 keeps the far edge of the page inside the box.
    const float scale = float((side - 1) / longer);
    canvas.SetPixelsPerMMX(scale);
    canvas.SetPixelsPerMMY(scale);
    // The longer side fills the box; the shorter one is centred.
    const QSizeF shown = sheet->ShownPageSize();
    // A square page needs neither branch and is drawn unscrolled.
    if (shown.width() < shown.height())
        canvas.SetScrollX((canvas.LenToDevX(shown.width()) - side) / 2);
    else if (shown.height() < shown.width())
        canvas.SetScrollY((canvas.LenToDevY(shown.height()) - side) / 2);
    sheet->DrawSheet(canvas);
}

bool TDlgSelEtikett::Choose() {
    const int index = SelectedIndex();
    // The caller needs a sheet: without one there is nothing to close with.
    if (index < 0) return false;
    // The sheet the caller then reads has the orientation the radio group shows.
    ApplyOrientation();
    // Remembering the choice for next time is a convenience: a settings file that cannot be
    // written does not keep the user from the sheet.
    try {
        Settings().WriteInteger(SettingsKeys::kGeneral, SettingsKeys::kLastSheetChoice, index);
    } catch (const AppError&) {
    }
    return true;
}

void TDlgSelEtikett::OKBtnClick() {
    // With no selected entry nothing happens and the dialog stays open.
    if (Choose()) accept();
}

void TDlgSelEtikett::DesignWizardClick() {
    if (Choose()) done(DesignWizardResult);
}

// The definition is both input and result; on cancel it is left unchanged.
bool TDlgSelEtikett::EditDefinition(TSheetDefinition& definition) {
    TDlgDefEtikett dialog(this);
    dialog.SetDefinition(definition);
    if (dialog.exec() != QDialog::Accepted) return false;
    definition = dialog.Definition();
    return true;
}

// A new stock starts from the default definition. catalogue_.Add returns the entry's position, and
// the row is inserted at that same position before it is selected.
void TDlgSelEtikett::cmdNeuClick() {
    TSheetDefinition definition;
    if (!EditDefinition(definition)) return;
    auto sheet = std::make_unique<TEtikett>();
    definition.ApplyTo(*sheet);
    const int index = catalogue_.Add(std::move(sheet));
    AddItem(index);
    Select(index);
    lbEtikettClick();
}

void TDlgSelEtikett::cmdAendernClick() {
    const int index = SelectedIndex();
    // The same rule the selection step uses to enable the command.
    if (index < 0 || !TLabelCatalogue::IsUserKey(catalogue_.Key(index))) return;
    TEtikett& sheet = catalogue_.Sheet(index);
    TSheetDefinition definition = TSheetDefinition::Of(sheet);
    if (!EditDefinition(definition)) return;
    definition.ApplyTo(sheet);
    // Called after ApplyTo, so the catalogue sees the changed numbers; the row's text and hint are
    // then redrawn.
    catalogue_.Store(index);
    ShowEntry(index);
    lbEtikettClick();
}

void TDlgSelEtikett::cmdLoeschenClick() {
    const int index = SelectedIndex();
    if (index < 0 || !TLabelCatalogue::IsUserKey(catalogue_.Key(index))) return;
    // Anything but yes leaves the entry and the list untouched.
    if (!UserPrompt().AskYesNo(LocText(QStringLiteral("IDS_DLGSELETIKETTMSG1")))) return;
    catalogue_.Remove(index);
    // The row goes before the list selects another one, so the selection step sees the new list.
    const QSignalBlocker quiet(lbEtikett);
    delete lbEtikett->takeItem(index);
    // The first remaining row is selected, or none when the list is empty; signals are blocked, so
    // the step is run by hand.
    lbEtikett->setCurrentRow(lbEtikett->count() > 0 ? 0 : -1);
    lbEtikettClick();
}
