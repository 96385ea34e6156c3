/*
 * Runs a four-page wizard that collects the settings for printing a label sheet: the printer and
 * its options, which designs to print, how many labels or sheets, and which cells of a partly used
 * first sheet are already gone. The pages sit in a QStackedWidget. Next and Back step through them
 * and skip the designs page when the document has only one design; Next on the last page calls
 * Finish, which stores the scanline option and accepts. PresentMask holds one '1' or '0' per cell
 * and is shared by the clickable MissingBox picture, ToggleCell and Choices. CellRect, CellAt and
 * PaintMissing all take their positions from MissingScale and PageOrigin, so a click lands on the
 * cell that is drawn there.
 */
#include "print/dialogs/TDlgDruckauswahl.h"

#include "base/TLocalizer.h"
#include "controls/ErrorReport.h"
#include "document/TEinzelEtikett.h"
#include "document/TLabelDocument.h"
#include "platform/TPainterCanvas.h"
#include "platform/UserPrompt.h"
#include "print/TPrintDestination.h"
#include "print/dialogs/PdfDestination.h"
#include "print/dialogs/PrintDialogCaption.h"
#include "print/dialogs/PrintPreview.h"
#include "print/dialogs/TDlgDruckPosition2.h"
#include "print/qt/TPrinterOptions.h"
#include "print/qt/TPrinterSupport.h"
#include "render/TFillData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Draws the missing-labels picture and turns left clicks into cell toggles. All geometry and
// drawing stay in the dialog; the widget only forwards to PaintMissing, CellAt and ToggleCell.
class MissingBox : public QWidget {
public:
    explicit MissingBox(TDlgDruckauswahl* dialog) : QWidget(dialog), dialog_(dialog) {
        // Keeps each side at 300 pixels or more, so MissingScale, which takes one pixel off each
        // side, always has at least 299 to work with.
        setMinimumSize(300, 300);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override { dialog_->PaintMissing(this); }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // CellAt returns 0 when no cell is hit, and the if treats 0 as false, so clicks on margins
        // or gaps change nothing.
        if (const int cell = dialog_->CellAt(e->position().toPoint())) dialog_->ToggleCell(cell);
    }

private:
    TDlgDruckauswahl* dialog_;
};

// Converts millimetres to whole pixels by rounding to the nearest value under the current rounding
// mode (ties go to even by default). For example, 297 mm at 1.0101 px/mm gives 300.
int Px(double mm, double scale) {
    return int(std::nearbyint(mm * scale));
}

} // namespace

TDlgDruckauswahl::TDlgDruckauswahl(const TLabelDocument& document, const TSheetPrintChoices& preset, QWidget* parent)
    : TLocalizerDialog(parent), PresentMask(kMaskLength, u'1'), document_(document) {
    setObjectName(QStringLiteral("DlgDruckauswahl"));
    // sheet_ is the dialog's own TEtikett, so the orientation change below leaves the const
    // document untouched.
    sheet_.Assign(document.Sheet());
    // The picker shows the cells as they lie on the paper.
    sheet_.SetLandscape(0);
    TPrinterSupport& support = TPrinterSupport::Instance();

    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    // Each button gets autoDefault off, so Enter keeps triggering BtnWeiter, the default button,
    // instead of whichever button has focus.
    auto button = [this](QWidget* owner, const char* name, const QString& text) {
        auto* b = new QPushButton(text, owner);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };

    // Printer.
    auto* printerPage = new QWidget(Pages);
    printerPage->setObjectName(QStringLiteral("tsDrucker"));
    auto* printerGroup = new QGroupBox(QStringLiteral("Drucker"), printerPage);
    printerGroup->setObjectName(QStringLiteral("gbDrucker"));
    cbDrucker = new QComboBox(printerGroup);
    cbDrucker->setObjectName(QStringLiteral("cbDrucker"));
    QStringList printers = TPrinterSupport::PrinterNames();
    // Sorted without regard to case, so lower-case printer names fall in among the others rather
    // than after them.
    printers.sort(Qt::CaseInsensitive);
    FillPrinterList(cbDrucker, printers, support.PrinterName());
    BtnEigenschaften = button(printerGroup, "BtnEigenschaften", QStringLiteral("&Eigenschaften"));
    lblStatus = new QLabel(printerGroup);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto* printerLayout = new QGridLayout(printerGroup);
    printerLayout->addWidget(cbDrucker, 0, 0);
    printerLayout->addWidget(BtnEigenschaften, 0, 1);
    printerLayout->addWidget(lblStatus, 1, 0, 1, 2);
    printerLayout->setColumnStretch(0, 1);
    auto* offsetGroup = new QGroupBox(QStringLiteral("Druckposition"), printerPage);
    offsetGroup->setObjectName(QStringLiteral("gbDruckposition"));
    auto* lblX = new QLabel(QStringLiteral("Horizontal:"), offsetGroup);
    lblX->setObjectName(QStringLiteral("lblHorizontal"));
    auto* lblY = new QLabel(QStringLiteral("Vertikal:"), offsetGroup);
    lblY->setObjectName(QStringLiteral("lblVertikal"));
    lblOffsetX = new QLabel(offsetGroup);
    lblOffsetX->setObjectName(QStringLiteral("lblOffsetX"));
    lblOffsetY = new QLabel(offsetGroup);
    lblOffsetY->setObjectName(QStringLiteral("lblOffsetY"));
    BtnAendern = button(offsetGroup, "BtnAendern", QStringLiteral("Än&dern"));
    auto* offsetLayout = new QGridLayout(offsetGroup);
    offsetLayout->addWidget(lblX, 0, 0);
    offsetLayout->addWidget(lblOffsetX, 0, 1);
    offsetLayout->addWidget(lblY, 1, 0);
    offsetLayout->addWidget(lblOffsetY, 1, 1);
    offsetLayout->addWidget(BtnAendern, 0, 2, 2, 1, Qt::AlignVCenter);
    offsetLayout->setColumnStretch(1, 1);
    cbScanlines = new QCheckBox(QStringLiteral("Bitmaps zeilenweise drucken"), printerPage);
    cbScanlines->setObjectName(QStringLiteral("cbScanlines"));
    auto* printerPageLayout = new QVBoxLayout(printerPage);
    printerPageLayout->addWidget(printerGroup);
    printerPageLayout->addWidget(offsetGroup);
    printerPageLayout->addWidget(cbScanlines);
    printerPageLayout->addStretch();
    Pages->addWidget(printerPage);

    // Designs.
    auto* designsPage = new QWidget(Pages);
    designsPage->setObjectName(QStringLiteral("tsDesigns"));
    auto* lblDesigns = new QLabel(QStringLiteral("Zu druckende Designs:"), designsPage);
    lblDesigns->setObjectName(QStringLiteral("lblDesigns"));
    lbDesigns = new QListWidget(designsPage);
    lbDesigns->setObjectName(QStringLiteral("lbDesigns"));
    lbDesigns->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < document.DesignCount(); ++i) {
        auto* item = new QListWidgetItem(document.Design(i).Name(), lbDesigns);
        // Each item keeps its design index under Qt::UserRole, so Choices reports document indices
        // rather than list rows.
        item->setData(Qt::UserRole, i);
    }
    // All designs start selected. UpdateButtons disables Weiter as soon as none is selected.
    lbDesigns->selectAll();
    BtnAlle = button(designsPage, "BtnAlle", QStringLiteral("A&lle"));
    auto* designsLayout = new QVBoxLayout(designsPage);
    designsLayout->addWidget(lblDesigns);
    designsLayout->addWidget(lbDesigns, 1);
    designsLayout->addWidget(BtnAlle, 0, Qt::AlignLeft);
    Pages->addWidget(designsPage);

    // Count.
    auto* countPage = new QWidget(Pages);
    countPage->setObjectName(QStringLiteral("tsAnzahl"));
    rbEtiketten = new QRadioButton(QStringLiteral("Anzahl je Design"), countPage);
    rbEtiketten->setObjectName(QStringLiteral("rbEtiketten"));
    edEtiketten = new QSpinBox(countPage);
    edEtiketten->setObjectName(QStringLiteral("edEtiketten"));
    edEtiketten->setRange(1, 99999);
    rbSeiten = new QRadioButton(QStringLiteral("Anzahl Seiten"), countPage);
    rbSeiten->setObjectName(QStringLiteral("rbSeiten"));
    edSeiten = new QSpinBox(countPage);
    edSeiten->setObjectName(QStringLiteral("edSeiten"));
    edSeiten->setRange(1, 9999);
    auto* modes = new QButtonGroup(countPage);
    modes->addButton(rbEtiketten);
    modes->addButton(rbSeiten);
    // A preset count below 1 becomes 1. Only the box for the preset mode receives it; the other
    // box keeps the value 1 that its range forces.
    const int count = std::max(1, preset.Count);
    (preset.BySheets ? rbSeiten : rbEtiketten)->setChecked(true);
    (preset.BySheets ? edSeiten : edEtiketten)->setValue(count);
    cbZusammen = new QCheckBox(QStringLiteral("Gleiche Designs zusammenfassen"), countPage);
    cbZusammen->setObjectName(QStringLiteral("cbZusammen"));
    cbZusammen->setChecked(true);
    auto* countLayout = new QGridLayout(countPage);
    countLayout->addWidget(rbEtiketten, 0, 0);
    countLayout->addWidget(edEtiketten, 0, 1);
    countLayout->addWidget(rbSeiten, 1, 0);
    countLayout->addWidget(edSeiten, 1, 1);
    countLayout->addWidget(cbZusammen, 2, 0, 1, 2);
    countLayout->setRowStretch(3, 1);
    countLayout->setColumnStretch(2, 1);
    Pages->addWidget(countPage);

    // Missing labels.
    auto* missingPage = new QWidget(Pages);
    missingPage->setObjectName(QStringLiteral("tsFehlend"));
    auto* lblFehlend =
        new QLabel(QStringLiteral("Klicken Sie die Etiketten an, die auf dem ersten Bogen fehlen."), missingPage);
    lblFehlend->setObjectName(QStringLiteral("lblFehlend"));
    lblFehlend->setWordWrap(true);
    // Created with the dialog as dialog_, so clicks and painting can call back into it, and then
    // reparented onto the missing page so its layout can place it.
    pbFehlend = new MissingBox(this);
    pbFehlend->setParent(missingPage);
    pbFehlend->setObjectName(QStringLiteral("pbFehlend"));
    BtnKeineFehlen = button(missingPage, "BtnKeineFehlen", QStringLiteral("&Keine fehlenden Etiketten"));
    BtnAlleFehlen = button(missingPage, "BtnAlleFehlen", QStringLiteral("A&lle fehlen"));
    auto* missingButtons = new QHBoxLayout;
    missingButtons->addWidget(BtnKeineFehlen);
    missingButtons->addWidget(BtnAlleFehlen);
    missingButtons->addStretch();
    auto* missingLayout = new QVBoxLayout(missingPage);
    missingLayout->addWidget(lblFehlend);
    missingLayout->addWidget(pbFehlend, 1);
    missingLayout->addLayout(missingButtons);
    Pages->addWidget(missingPage);

    BtnDruckvorschau = button(this, "BtnDruckvorschau", QStringLiteral("Druck&vorschau"));
    BtnZurueck = button(this, "BtnZurueck", QStringLiteral("&Zurück"));
    // This text is swapped between IDS_WEITER and IDS_DRUCKEN by UpdateButtons.
    BtnWeiter = button(this, "BtnWeiter", LocText(QStringLiteral("IDS_WEITER")));
    BtnWeiter->setDefault(true);
    BtnAbbrechen = button(this, "BtnAbbrechen", QStringLiteral("&Abbrechen"));
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(BtnDruckvorschau);
    navigation->addStretch();
    navigation->addWidget(BtnZurueck);
    navigation->addWidget(BtnWeiter);
    navigation->addWidget(BtnAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addLayout(navigation);
    resize(480, 440);

    // Only choices made by the user arrive here, because QComboBox::activated is not emitted when
    // the index is changed from code.
    connect(cbDrucker, &QComboBox::activated, this, [this](int index) { RunGuarded([&] { PrinterChosen(index); }); });
    connect(BtnEigenschaften, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { TPrinterSupport::Instance().ShowProperties(this); }); });
    connect(BtnAendern, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // When the offset dialog closes, ReadPrinterOptions reloads position_ and refreshes
            // the offset labels, however the dialog was closed.
            TDlgDruckPosition2 dialog(document_.Sheet(), this);
            dialog.exec();
            ReadPrinterOptions();
        });
    });
    connect(lbDesigns, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(BtnAlle, &QPushButton::clicked, lbDesigns, &QListWidget::selectAll);
    connect(rbEtiketten, &QRadioButton::toggled, this, [this] { UpdateCountMode(); });
    // Changing either count box selects its mode. These connections are made after the preset
    // values were set, so setting the preset does not trigger them.
    connect(edEtiketten, &QSpinBox::valueChanged, this, [this] { rbEtiketten->setChecked(true); });
    connect(edSeiten, &QSpinBox::valueChanged, this, [this] { rbSeiten->setChecked(true); });
    connect(BtnKeineFehlen, &QPushButton::clicked, this, [this] {
        // Resets all 1024 characters, including those beyond the current sheet's cells; update()
        // repaints the picture from the new mask.
        PresentMask.fill(u'1');
        pbFehlend->update();
    });
    connect(BtnAlleFehlen, &QPushButton::clicked, this, [this] {
        PresentMask.fill(u'0');
        pbFehlend->update();
    });
    connect(BtnZurueck, &QPushButton::clicked, this, &TDlgDruckauswahl::Back);
    connect(BtnWeiter, &QPushButton::clicked, this, &TDlgDruckauswahl::Next);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnDruckvorschau, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { ShowSheetPreview(this, document_, Choices()); }); });

    // Sets the starting state: the count boxes are enabled to match the preset mode, the printer
    // labels are filled, and page 0 is shown, which also sets up the navigation buttons.
    UpdateCountMode();
    ReadPrinterOptions();
    ShowPage(PrinterPage);
    Localize();
    // These widgets get their text from code (printer list, status, offsets, design names, Weiter
    // text), so they are excluded from the harvest for this dialog's section.
    const QString section = TLocalizer::SectionOf(this);
    for (QWidget* made :
         {static_cast<QWidget*>(lblStatus), static_cast<QWidget*>(lblOffsetX), static_cast<QWidget*>(lblOffsetY),
          static_cast<QWidget*>(cbDrucker), static_cast<QWidget*>(lbDesigns), static_cast<QWidget*>(BtnWeiter)})
        TLocalizer::Instance().ExcludeFromHarvest(section, made->objectName());
}

bool TDlgDruckauswahl::PdfChosen() const {
    return IsPdfEntry(cbDrucker, cbDrucker->currentIndex());
}

QString TDlgDruckauswahl::OptionsKey() const {
    return PdfChosen() ? PdfPrinterKey() : TPrinterSupport::Instance().PrinterKey();
}

// Refreshes everything that depends on the chosen entry: the caption, the status line, the
// properties button (disabled for PDF), the offsets via position_.Load(), and the scanline box.
// The scanline value is passed to TFillData at once, so a preview already uses it, but it is
// written back only in Finish.
void TDlgDruckauswahl::ReadPrinterOptions() {
    TPrinterSupport& support = TPrinterSupport::Instance();
    const bool pdf = PdfChosen();
    setWindowTitle(PrintDialogCaption(pdf ? PdfEntryText() : support.PrinterName()));
    lblStatus->setText(pdf ? PdfEntryComment() : support.PrinterInfo().Status);
    BtnEigenschaften->setEnabled(!pdf);
    position_.Load();
    lblOffsetX->setText(position_.HorizontalText());
    lblOffsetY->setText(position_.VerticalText());
    cbScanlines->setChecked(TPrinterOptions::ReadUseBMPScanlines(OptionsKey()));
    TFillData::SetUseBMPScanlines(cbScanlines->isChecked());
}

void TDlgDruckauswahl::PrinterChosen(int index) {
    // An index below 0 is ignored.
    if (index < 0) return;
    // The PDF page takes the sheet's size as it is: the printer keeps its paper.
    if (IsPdfEntry(cbDrucker, index)) {
        ReadPrinterOptions();
        return;
    }
    const QString name = cbDrucker->itemText(index);
    TPrinterSupport& support = TPrinterSupport::Instance();
    // Only when CarryPaperSettings returns false is SetPaperSize tried with the sheet's page size.
    // If that also fails, the user is warned with the printer name and both sizes.
    const bool paperTaken = support.CarryPaperSettings(name);
    ReadPrinterOptions();
    if (!paperTaken && !support.SetPaperSize(document_.Sheet().PageWidth(), document_.Sheet().PageHeight()))
        UserPrompt().ShowMessage(MessageType::Warning, LocFormat(QStringLiteral("IDS_PAPERNOTTAKEN"),
                                                                 {name, double(document_.Sheet().PageWidth()),
                                                                  double(document_.Sheet().PageHeight())}));
}

void TDlgDruckauswahl::UpdateCountMode() {
    edEtiketten->setEnabled(rbEtiketten->isChecked());
    edSeiten->setEnabled(rbSeiten->isChecked());
}

// The designs page is the only page that can be left out, and only when the document has at most
// one design.
bool TDlgDruckauswahl::PageOffered(int page) const {
    return page != DesignsPage || document_.DesignCount() > 1;
}

int TDlgDruckauswahl::CurrentPage() const {
    return Pages->currentIndex();
}

void TDlgDruckauswahl::ShowPage(int page) {
    Pages->setCurrentIndex(page);
    UpdateButtons();
}

void TDlgDruckauswahl::UpdateButtons() {
    const int page = CurrentPage();
    BtnZurueck->setEnabled(page > PrinterPage);
    // On the last page the forward button reads as the print command, because Next then calls
    // Finish.
    BtnWeiter->setText(LocText(page == MissingPage ? QStringLiteral("IDS_DRUCKEN") : QStringLiteral("IDS_WEITER")));
    // Nothing to print without a design.
    BtnWeiter->setEnabled(!lbDesigns->selectedItems().isEmpty());
}

void TDlgDruckauswahl::Next() {
    int page = CurrentPage();
    if (page == MissingPage) {
        Finish();
        return;
    }
    // Moves forward past pages that are not offered; with one design, page 0 goes straight to 2.
    // The loop always ends, because CountPage and MissingPage are always offered.
    do
        ++page;
    while (!PageOffered(page));
    ShowPage(page);
}

void TDlgDruckauswahl::Back() {
    int page = CurrentPage();
    if (page == PrinterPage) return;
    // With one design, going back from CountPage skips page 1 and lands on 0. PrinterPage is
    // always offered, so the loop stops there at the latest.
    do
        --page;
    while (!PageOffered(page));
    ShowPage(page);
}

void TDlgDruckauswahl::Finish() {
    // Next is public, so the empty-selection check is repeated here even though the button is
    // disabled in that case.
    if (lbDesigns->selectedItems().isEmpty()) return;
    RunGuarded([this] {
        // The scanline choice is saved under the chosen printer's key, or the PDF key, only here.
        // Cancelling leaves the stored value as it was, while TFillData keeps what
        // ReadPrinterOptions last set.
        TPrinterOptions::WriteUseBMPScanlines(OptionsKey(), cbScanlines->isChecked());
        TFillData::SetUseBMPScanlines(cbScanlines->isChecked());
        accept();
    });
}

TSheetPrintChoices TDlgDruckauswahl::Choices() const {
    TSheetPrintChoices c;
    for (int i = 0; i < lbDesigns->count(); ++i)
        if (lbDesigns->item(i)->isSelected()) c.Designs.push_back(lbDesigns->item(i)->data(Qt::UserRole).toInt());
    c.BySheets = rbSeiten->isChecked();
    c.Count = c.BySheets ? edSeiten->value() : edEtiketten->value();
    // Only the first CellCount() characters are passed on; the rest of the 1024-character buffer
    // is dropped.
    c.PresentMask = PresentMask.left(CellCount());
    c.KeepTogether = cbZusammen->isChecked();
    return c;
}

int TDlgDruckauswahl::CellCount() const {
    // Negative column or row counts are treated as 0. The product is capped at kMaskLength so that
    // every cell index fits the mask.
    const qint64 cells = TEtikett::CellCount(std::max(0, sheet_.CountX()), std::max(0, sheet_.CountY()));
    return int(std::min<qint64>(cells, kMaskLength));
}

void TDlgDruckauswahl::ToggleCell(int cell) {
    // Out-of-range cells are ignored. Any character other than '1' becomes '1'.
    if (cell < 1 || cell > CellCount()) return;
    QChar& c = PresentMask[cell - 1];
    c = c == u'1' ? u'0' : u'1';
    pbFehlend->update();
}

double TDlgDruckauswahl::MissingScale() const {
    const double w = sheet_.PageWidth(), h = sheet_.PageHeight();
    // Returns 0 for a page width or height that is not a positive finite number; CellRect then
    // returns empty rectangles and PaintMissing draws nothing.
    if (!(std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0)) return 0;
    // Uses the stricter of the two fits so the whole page fits the box. With a 301×301 box and a
    // 210×297 mm page: 300/210 = 1.4286 and 300/297 = 1.0101, so the scale is 1.0101 px/mm.
    return std::min((pbFehlend->width() - 1) / w, (pbFehlend->height() - 1) / h);
}

QPoint TDlgDruckauswahl::PageOrigin() const {
    // The page in the middle of the picture.
    const double scale = MissingScale();
    // With the example above, a width of 210 mm becomes 212 px, so x = (300 − 212) / 2 = 44; a
    // height of 297 mm becomes 300 px, so y = 0.
    return QPoint((pbFehlend->width() - 1 - Px(sheet_.PageWidth(), scale)) / 2,
                  (pbFehlend->height() - 1 - Px(sheet_.PageHeight(), scale)) / 2);
}

QRect TDlgDruckauswahl::CellRect(int cell) const {
    const double scale = MissingScale();
    const int columns = std::max(1, sheet_.CountX());
    if (cell < 1 || cell > CellCount() || scale <= 0) return {};
    // Cells are numbered row by row from 1. With 3 columns, cell 5 has c = 4 % 3 = 1 and r = 4 / 3
    // = 1.
    const int c = (cell - 1) % columns, r = (cell - 1) / columns;
    // Offsets in mm: after the left margin, each earlier column adds one label width plus GapX;
    // rows work the same way with height and GapY.
    const double left = (sheet_.LabelWidth() + sheet_.GapX()) * c + sheet_.MarginLeft();
    const double top = (sheet_.LabelHeight() + sheet_.GapY()) * r + sheet_.MarginTop();
    const QPoint page = PageOrigin();
    const int x = page.x() + Px(left, scale), y = page.y() + Px(top, scale);
    // Width and height from the label's size alone, so that square labels stay square.
    return QRect(x, y, Px(sheet_.LabelWidth(), scale), Px(sheet_.LabelHeight(), scale));
}

int TDlgDruckauswahl::CellAt(const QPoint& point) const {
    // Linear search. If cell rectangles overlap, the lowest cell number wins.
    for (int cell = 1; cell <= CellCount(); ++cell)
        if (CellRect(cell).contains(point)) return cell;
    return 0;
}

void TDlgDruckauswahl::PaintMissing(QWidget* box) const {
    const double scale = MissingScale();
    if (scale <= 0) return;
    QPainter p(box);
    p.setPen(Qt::black);
    p.setBrush(QColor(243, 243, 243));
    // The page is drawn as a light grey area with a black outline, under the cells.
    p.drawRect(QRect(PageOrigin(), QSize(Px(sheet_.PageWidth(), scale), Px(sheet_.PageHeight(), scale))));
    // DrawCellBackground draws through a TPainterCanvas that wraps the same painter and is given
    // the box's logical DPI and size.
    TDeviceCaps caps;
    caps.DpiX = box->logicalDpiX();
    caps.DpiY = box->logicalDpiY();
    caps.Size = box->size();
    TPainterCanvas canvas(&p, caps);
    for (int cell = 1; cell <= CellCount(); ++cell) {
        const QRect r = CellRect(cell);
        // A present cell shows the sheet's own cell background; a missing cell is drawn grey and
        // crossed out.
        if (PresentMask[cell - 1] == u'1') {
            sheet_.DrawCellBackground(canvas, TRect::FromQRect(r));
            continue;
        }
        // save/restore returns the pen and brush after a missing cell, so later present cells are
        // drawn with the same painter state as if no missing cell had come before them.
        p.save();
        p.setPen(Qt::darkGray);
        p.setBrush(QColor(224, 224, 224));
        const QRect missing = r.adjusted(-1, -1, 0, 0);
        p.drawRect(missing);
        // A stroked QRect reaches one pixel past right() and bottom(), so the +1 offsets make the
        // diagonals end exactly at the outline's corners.
        p.drawLine(missing.topLeft(), missing.bottomRight() + QPoint(1, 1));
        p.drawLine(missing.topRight() + QPoint(1, 0), missing.bottomLeft() + QPoint(0, 1));
        p.restore();
    }
}
