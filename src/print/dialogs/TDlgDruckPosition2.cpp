/*
 * Calibrates the print offset. SheetBox hands its painting to PaintSheet, which draws an upright
 * copy of the sheet and red arrows for the directions of the offsets. The arrow buttons change
 * position_ in steps of 0.5 mm. The test print draws the sheet with the offsets as its origin, on
 * the chosen printer or into a PDF file. position_ is saved only on OK.
 */
#include "print/dialogs/TDlgDruckPosition2.h"

#include "controls/DialogButtons.h"
#include "controls/ErrorReport.h"
#include "platform/AppError.h"
#include "platform/TPainterCanvas.h"
#include "print/PrinterTargetFactory.h"
#include "print/dialogs/PdfDestination.h"
#include "print/qt/TPrinterSupport.h"
#include "print/qt/TQPrinterTarget.h"
#include "render/TScaleCanvas.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Millimetres moved per arrow button click.
constexpr double kStep = 0.5;

// A plain child widget whose painting is done by the dialog.
class SheetBox : public QWidget {
public:
    explicit SheetBox(TDlgDruckPosition2* dialog) : QWidget(dialog), dialog_(dialog) { setMinimumSize(260, 340); }

protected:
    void paintEvent(QPaintEvent*) override { dialog_->PaintSheet(this); }

private:
    TDlgDruckPosition2* dialog_;
};

// An arrow from the centre: a white card behind it, a 30 pixel shaft, two head strokes.
void DrawArrow(QPainter& p, QPoint centre, QPoint direction) {
    const QPoint tip = centre + direction * 30;
    // The direction is a unit step along one axis; a zero y means horizontal.
    const bool across = direction.y() == 0;
    QRect card = across ? QRect(0, 0, 34, 16) : QRect(0, 0, 16, 34);
    // Example: centre (100, 100) and direction (1, 0) give tip (130, 100), a 34×16 card around
    // (115, 100), and head strokes to (120, 104) and (120, 96).
    card.moveCenter((centre + tip) / 2);
    p.fillRect(card, Qt::white);
    p.drawLine(centre, tip);
    const QPoint back = tip - direction * 10;
    const QPoint aside = across ? QPoint(0, 4) : QPoint(4, 0);
    p.drawLine(tip, back + aside);
    p.drawLine(tip, back - aside);
}

} // namespace

TDlgDruckPosition2::TDlgDruckPosition2(const TEtikett& sheet, QWidget* parent) : TLocalizerDialog(parent) {
    setObjectName(QStringLiteral("DlgDruckPosition2"));
    setWindowTitle(QStringLiteral("Druckposition"));
    sheet_.Assign(sheet);
    // Landscape is switched off on the copy so the sheet is always shown upright.
    sheet_.SetLandscape(0);

    PaintBox1 = new SheetBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    BtnLinks = button("BtnLinks", QStringLiteral("◀ 0,5 mm"));
    BtnRechts = button("BtnRechts", QStringLiteral("0,5 mm ▶"));
    BtnOben = button("BtnOben", QStringLiteral("▲ 0,5 mm"));
    BtnUnten = button("BtnUnten", QStringLiteral("▼ 0,5 mm"));
    BtnTestdruck = button("BtnTestdruck", QStringLiteral("&Testdruck"));
    // OK saves the position first.
    auto* buttons = OkCancelButtons(this, TButtonRowWiring::RejectOnly);
    // Stacks OK and Cancel in the side column.
    buttons->setOrientation(Qt::Vertical);
    BtnOK = buttons->findChild<QPushButton*>(QStringLiteral("BtnOK"));
    BtnAbbrechen = buttons->findChild<QPushButton*>(QStringLiteral("BtnAbbrechen"));
    connect(BtnLinks, &QPushButton::clicked, this, [this] { Move(-kStep, 0); });
    connect(BtnRechts, &QPushButton::clicked, this, [this] { Move(kStep, 0); });
    connect(BtnOben, &QPushButton::clicked, this, [this] { Move(0, -kStep); });
    connect(BtnUnten, &QPushButton::clicked, this, [this] { Move(0, kStep); });
    connect(BtnTestdruck, &QPushButton::clicked, this, [this] { RunGuarded([this] { TestPrint(); }); });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            position_.Save();
            accept();
        });
    });

    auto* horizontal = new QGroupBox(QStringLiteral("Horizontal"), this);
    horizontal->setObjectName(QStringLiteral("gbHorizontal"));
    lblHorizontal = new QLabel(horizontal);
    lblHorizontal->setObjectName(QStringLiteral("lblHorizontal"));
    lblHorizontal->setAlignment(Qt::AlignCenter);
    auto* hLayout = new QGridLayout(horizontal);
    hLayout->addWidget(lblHorizontal, 0, 0, 1, 2);
    hLayout->addWidget(BtnLinks, 1, 0);
    hLayout->addWidget(BtnRechts, 1, 1);
    auto* vertical = new QGroupBox(QStringLiteral("Vertikal"), this);
    vertical->setObjectName(QStringLiteral("gbVertikal"));
    lblVertikal = new QLabel(vertical);
    lblVertikal->setObjectName(QStringLiteral("lblVertikal"));
    lblVertikal->setAlignment(Qt::AlignCenter);
    auto* vLayout = new QGridLayout(vertical);
    vLayout->addWidget(lblVertikal, 0, 0, 1, 2);
    vLayout->addWidget(BtnOben, 1, 0);
    vLayout->addWidget(BtnUnten, 1, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(horizontal);
    side->addWidget(vertical);
    side->addWidget(BtnTestdruck);
    side->addStretch();
    side->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PaintBox1, 1);
    layout->addLayout(side);

    ShowTexts();
    Localize();
    // The offset texts are made from the values, not translated as captions.
    const QString section = TLocalizer::SectionOf(this);
    TLocalizer::Instance().ExcludeFromHarvest(section, lblHorizontal->objectName());
    TLocalizer::Instance().ExcludeFromHarvest(section, lblVertikal->objectName());
}

void TDlgDruckPosition2::ShowTexts() {
    lblHorizontal->setText(position_.HorizontalText());
    lblVertikal->setText(position_.VerticalText());
}

void TDlgDruckPosition2::Move(double dx, double dy) {
    // Sums of halves are exact; rounding keeps the values tidy after many clicks all the same.
    position_.OffsetX = std::nearbyint((position_.OffsetX + dx) * 1000) / 1000;
    position_.OffsetY = std::nearbyint((position_.OffsetY + dy) * 1000) / 1000;
    ShowTexts();
    PaintBox1->update();
}

void TDlgDruckPosition2::PaintSheet(QWidget* box) const {
    const double pageHeight = sheet_.PageHeight();
    // A zero, negative or non-finite page height gives no usable scale, so only the arrows are
    // drawn.
    if (std::isfinite(pageHeight) && pageHeight > 0) {
        TPainterCanvas target(box);
        TScaleCanvas canvas(&target);
        // Using the height less one keeps the bottom edge inside: 341 pixels for 297 mm gives
        // about 1.145 pixels per millimetre.
        const float scale = float((box->height() - 1) / pageHeight);
        canvas.SetPixelsPerMMX(scale);
        canvas.SetPixelsPerMMY(scale);
        // A page as wide as A4 sits in the middle.
        canvas.SetScrollX((canvas.LenToDevX(210) - box->width()) / 2);
        sheet_.DrawSheet(canvas);
    }
    QPainter p(box);
    // Antialiasing is off so the 2-pixel red lines stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::red, 2));
    const QPoint centre = box->rect().center();
    // Only the sign of an offset is shown, not its size.
    if (position_.OffsetX != 0) DrawArrow(p, centre, QPoint(position_.OffsetX > 0 ? 1 : -1, 0));
    if (position_.OffsetY != 0) DrawArrow(p, centre, QPoint(0, position_.OffsetY > 0 ? 1 : -1));
}

void TDlgDruckPosition2::TestPrint() {
    TPrinterSupport& support = TPrinterSupport::Instance();
    const QSizeF page(sheet_.PageWidth(), sheet_.PageHeight());
    std::unique_ptr<TPrintTarget> target;
    // The PDF path is taken only when there is no current printer and none is installed.
    if (support.PrinterName().isEmpty() && TPrinterSupport::PrinterNames().isEmpty()) {
        // Without a printer the test sheet can still be looked at, as a PDF file.
        const QString file = AskPdfFileName(this, SuggestedPdfFileName({}, BtnTestdruck->text().remove(u'&')));
        if (file.isEmpty()) return;
        target = CreatePrintTarget(TPrintDestination::ToPdfFile(file));
    } else {
        // Printers are installed but none is current.
        if (support.PrinterName().isEmpty()) throw AppError(LocText(QStringLiteral("IDS_NOPRINTER")));
        TQPrinterTarget current(support.PrinterName());
        // The paper is set to the sheet's page size before the print dialog shows the printer's
        // settings.
        current.PreparePaper(page);
        QPrintDialog dialog(&support.Printer(), this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        if (dialog.exec() != QDialog::Accepted) return;
        // The dialog may have switched the printer.
        support.PublishResolution();
        target = std::make_unique<TQPrinterTarget>(support.PrinterName());
        // Uses at least one copy, even if the dialog reports zero.
        target->SetCopies(std::max(1, support.Printer().copyCount()));
    }
    TPrintTarget& chosen = *target;
    // A job that fails to start reports the target's own error.
    if (!chosen.BeginJob(QApplication::applicationDisplayName(), page)) throw AppError(chosen.LastError());
    try {
        TScaleCanvas canvas(chosen.Canvas());
        canvas.Init(TScaleCanvas::InitPrinter);
        // The offsets become the canvas origin, so the whole sheet moves by the calibrated
        // millimetres.
        canvas.SetOriginX(float(position_.OffsetX));
        canvas.SetOriginY(float(position_.OffsetY));
        sheet_.DrawSheet(canvas);
    } catch (...) {
        // Any failure while drawing aborts the job before the exception goes on, so no job stays
        // half open.
        chosen.AbortJob();
        throw;
    }
    // EndJob can fail too, and it reports the target's own error.
    if (!chosen.EndJob()) throw AppError(chosen.LastError());
}
