/*
 * Wraps one high-resolution QPrinter held by a single instance created on first use. It answers
 * questions about that printer through QPrinterInfo, which InfoOf only returns for a named native
 * printer. Selecting a printer clears the paper list and publishes the resolution again for
 * barcodes. SetPaperSize rebuilds the paper list, matches the wanted size within the tolerance and
 * checks the size the printer actually took. PrinterBorders caches the printable-area values per
 * printer name, in memory and in an ini file, and measures the printer only when no usable stored
 * values exist.
 */
#include "print/qt/TPrinterSupport.h"

#include "barcode/TCustomQDBarcodeImpl.h"
#include "base/TLocalizer.h"
#include "base/TMyMemIniFile.h"
#include "base/TQDRegIniFile.h"
#include "platform/AppError.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Tenths of a millimetre, halves to even.
int Tenths(double mm) {
    return static_cast<int>(std::nearbyint(mm * 10));
}

// Sizes closer than this (in tenths of a millimetre) are the same paper.
constexpr int kPaperTolerance = 20;

QPrinterInfo InfoOf(const QPrinter& printer) {
    // PDF output or an unnamed printer gives a null QPrinterInfo: PortName is then empty,
    // PrinterInfo and the paper list stay empty, and IsColor goes by the colour mode alone.
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()) return {};
    return QPrinterInfo::printerInfo(printer.printerName());
}

// The device values of a freshly measured printer.
TPrinterBorders Measure(QPrinter& printer) {
    // Measuring in portrait keeps the stored values independent of the orientation last chosen;
    // the shared printer is left in portrait afterwards.
    printer.setPageOrientation(QPageLayout::Portrait);
    TPrinterBorders b;
    b.DpiX = printer.logicalDpiX();
    b.DpiY = printer.logicalDpiY();
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    b.Width = paper.width();
    b.Height = paper.height();
    // The borders are the gaps between the paper and page rectangles. For example, a paper width
    // of 4960 with page left 100 and page width 4760 gives Left 100 and Right 4960 - 100 - 4760 =
    // 100.
    b.Left = page.left() - paper.left();
    b.Top = page.top() - paper.top();
    b.Right = b.Width - b.Left - page.width();
    b.Bottom = b.Height - b.Top - page.height();
    return b;
}

} // namespace

int MatchPaper(const QList<TPaperInfo>& papers, double width, double height) {
    const int w = Tenths(width), h = Tenths(height);
    // The first match in list order wins. For example, 210 × 297 mm becomes 2100 × 2970 and
    // matches a paper of 2095 × 2975.
    for (int i = 0; i < papers.size(); ++i)
        if (std::abs(papers[i].Width - w) < kPaperTolerance && std::abs(papers[i].Length - h) < kPaperTolerance)
            return i;
    return -1;
}

TPrinterBorders BordersInMillimetres(TPrinterBorders b) {
    // A resolution of zero or below yields 0 mm instead of a division by zero. For example, 100
    // dots at 600 dpi give 100 × 25.4 / 600 ≈ 4.23 mm.
    auto mm = [](int value, int dpi) { return dpi > 0 ? value * 25.4 / dpi : 0.0; };
    b.WidthMM = mm(b.Width, b.DpiX);
    b.LeftMM = mm(b.Left, b.DpiX);
    b.RightMM = mm(b.Right, b.DpiX);
    b.HeightMM = mm(b.Height, b.DpiY);
    b.TopMM = mm(b.Top, b.DpiY);
    b.BottomMM = mm(b.Bottom, b.DpiY);
    return b;
}

TPrinterSupport& TPrinterSupport::Instance() {
    static TPrinterSupport instance;
    return instance;
}

TPrinterSupport::TPrinterSupport() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Without any printer Qt falls back to writing PDF; that is no printer to offer.
    if (printer_->outputFormat() == QPrinter::NativeFormat && printer_->printerName().isEmpty()) {
        const QString name = DefaultPrinterName();
        if (!name.isEmpty()) printer_->setPrinterName(name);
    }
    // Publishing at construction means barcodes drawn before any printer is chosen already use
    // this printer's resolution.
    PublishResolution();
}

TPrinterSupport::~TPrinterSupport() = default;

QPrinter& TPrinterSupport::Printer() {
    return *printer_;
}

QStringList TPrinterSupport::PrinterNames() {
    return QPrinterInfo::availablePrinterNames();
}

QString TPrinterSupport::DefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName();
}

bool TPrinterSupport::SelectPrinter(const QString& name) {
    // Unknown names are refused before the printer is touched, so the current printer and its
    // paper list stay as they were.
    if (!PrinterNames().contains(name)) return false;
    // Native output is forced in case the printer was writing PDF; otherwise PrinterName would
    // keep reporting an empty name.
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setPrinterName(name);
    // The old list belongs to the previous printer; SetPaperSize rebuilds it on demand.
    papers_.clear();
    PublishResolution();
    return printer_->printerName() == name;
}

QString TPrinterSupport::PrinterName() const {
    return printer_->outputFormat() == QPrinter::NativeFormat ? printer_->printerName() : QString();
}

QString TPrinterSupport::PortName() const {
    return InfoOf(*printer_).location();
}

QString TPrinterSupport::PrinterKey() const {
    // For example, a name of the form "a\b" gives the key "ab".
    return PrinterName().remove(u'\\');
}

void TPrinterSupport::PublishResolution() const {
    // The larger resolution is published, for example 1200 for a 600 × 1200 dpi printer.
    SetBarcodeDefaultPrinterDpi(std::max(DpiX(), DpiY()));
}

int TPrinterSupport::DpiX() const {
    return printer_->logicalDpiX();
}

int TPrinterSupport::DpiY() const {
    return printer_->logicalDpiY();
}

int TPrinterSupport::Orientation() const {
    return 90;
}

int TPrinterSupport::MaxCopies() const {
    // The print system makes up to 9999 copies of a job when the printer takes copies at all.
    return printer_->outputFormat() == QPrinter::NativeFormat && printer_->supportsMultipleCopies() ? 9999 : 1;
}

bool TPrinterSupport::IsColor() const {
    const QPrinterInfo info = InfoOf(*printer_);
    // When the print system lists colour modes and colour is not among them, the printer counts as
    // monochrome whatever the QPrinter's own mode says.
    if (!info.isNull() && !info.supportedColorModes().contains(QPrinter::Color)) return false;
    return printer_->colorMode() != QPrinter::GrayScale;
}

TPrinterInfo TPrinterSupport::PrinterInfo() const {
    TPrinterInfo result;
    const QPrinterInfo info = InfoOf(*printer_);
    if (info.isNull()) return result;
    // The server name comes from the environment and is empty when CUPS_SERVER is unset;
    // ShareName, SeparatorFile, PrintProcessor, DataType and Parameters always stay empty.
    result.ServerName = qEnvironmentVariable("CUPS_SERVER");
    result.PrinterName = info.printerName();
    result.PortName = info.location();
    result.DriverName = info.makeAndModel();
    result.Comment = info.description();
    result.Location = info.location();
    QStringList status;
    if (info.isDefault()) status << LocText(QStringLiteral("IDS_PRINTSUPP2"));
    const int state = info.state();
    // A default printer that is idle gives two texts joined by "; "; a printer that is not idle
    // shows its numeric state.
    if (state != QPrinter::Idle)
        status << LocFormat(QStringLiteral("IDS_PRINTSUPP4"), {state});
    else
        status << LocText(QStringLiteral("IDS_PRINTSUPP3"));
    result.Status = status.join(QStringLiteral("; "));
    return result;
}

void TPrinterSupport::RebuildPaperList() {
    papers_.clear();
    const QPrinterInfo info = InfoOf(*printer_);
    if (info.isNull()) return;
    for (const QPageSize& size : info.supportedPageSizes()) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // Each entry keeps the QPageSize the printer listed, so SetPaperSize hands that size back
        // unchanged instead of rebuilding it.
        papers_.append({size.name(), Tenths(mm.width()), Tenths(mm.height()), size});
    }
}

bool TPrinterSupport::SetPaperSize(double width, double height) {
    // The list is rebuilt on every call, so it always belongs to the current printer.
    RebuildPaperList();
    const int match = MatchPaper(papers_, width, height);
    // With no listed match, a custom size with ExactMatch keeps Qt from snapping to a nearby
    // standard size; its name carries both measures to two decimals, for example "BP 100.00 x
    // 150.00".
    const QPageSize wanted = match >= 0
                                 ? papers_[match].Size
                                 : QPageSize(QSizeF(width, height), QPageSize::Millimeter,
                                             QStringLiteral("BP %1 x %2").arg(width, 0, 'f', 2).arg(height, 0, 'f', 2),
                                             QPageSize::ExactMatch);
    if (!printer_->setPageSize(wanted)) return false;
    // The printer may have put another paper in: it only counts when the size is what we asked.
    const QSizeF got = printer_->pageLayout().pageSize().size(QPageSize::Millimeter);
    return std::abs(Tenths(got.width()) - Tenths(width)) < kPaperTolerance &&
           std::abs(Tenths(got.height()) - Tenths(height)) < kPaperTolerance;
}

bool TPrinterSupport::CarryPaperSettings(const QString& newPrinter) {
    // The layout is copied before switching because SelectPrinter gives the new printer its own
    // defaults.
    const QPageLayout previous = printer_->pageLayout();
    if (!SelectPrinter(newPrinter)) return false;
    printer_->setPageOrientation(previous.orientation());
    const QSizeF size = previous.pageSize().size(QPageSize::Millimeter);
    return SetPaperSize(size.width(), size.height());
}

bool TPrinterSupport::ShowProperties(QWidget* parent) {
    // Throws when no native printer is selected, for example while output goes to PDF. The dialog
    // edits printer_ directly.
    if (PrinterName().isEmpty()) throw AppError(LocText(QStringLiteral("IDS_PRINTSUPP1")));
    QPageSetupDialog dialog(printer_.get(), parent);
    return dialog.exec() == QDialog::Accepted;
}

TPrinterBorders TPrinterSupport::PrinterBorders() {
    const QString section = PrinterName();
    if (section.isEmpty()) return {};
    // The cache is keyed by printer name only, so the values stay the same until another printer
    // is selected.
    if (section == bordersPrinter_) return borders_;
    bordersPrinter_ = section;
    borders_ = ReadOrMeasureBorders(section);
    return borders_;
}

TPrinterBorders TPrinterSupport::ReadOrMeasureBorders(const QString& section) {
    const QString file = UserDataFile(QStringLiteral("PrinterBorders.ini"));
    TMyMemIniFile ini;
    ini.LoadFromWideFile(file);
    TPrinterBorders b;
    // Values without the resolution they were measured at cannot be converted: measure again.
    if (ini.ValueExists(section, QStringLiteral("Width")) && ini.ValueExists(section, QStringLiteral("DpiX")) &&
        ini.ValueExists(section, QStringLiteral("DpiY"))) {
        auto read = [&](const char* key) { return ini.ReadInteger(section, QLatin1String(key), 0); };
        b.DpiX = read("DpiX");
        b.DpiY = read("DpiY");
        b.Width = read("Width");
        b.Height = read("Height");
        b.Left = read("Left");
        b.Top = read("Top");
        b.Right = read("Right");
        b.Bottom = read("Bottom");
        // A stored resolution of zero falls through to measuring, and the new values overwrite the
        // old ones.
        if (b.DpiX > 0 && b.DpiY > 0) return BordersInMillimetres(b);
    }
    b = Measure(*printer_);
    const std::pair<const char*, int> values[] = {{"Width", b.Width}, {"Height", b.Height}, {"Left", b.Left},
                                                  {"Top", b.Top},     {"Right", b.Right},   {"Bottom", b.Bottom},
                                                  {"DpiX", b.DpiX},   {"DpiY", b.DpiY}};
    // All eight values are written under the printer's name, so the check above passes next time.
    for (const auto& [key, value] : values)
        ini.WriteInteger(section, QLatin1String(key), value);
    // A cache that cannot be written is measured again next time.
    ini.SaveToFile(file);
    // The conversion uses the resolution just measured.
    return BordersInMillimetres(b);
}
