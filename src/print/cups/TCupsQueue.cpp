/*
 * Answers for one destination of the print system through the CUPS interface: the constructor
 * resolves the name (the default when empty), checks that it is listed and reads the colour bit of
 * its printer-type option. SelectPaper looks for a listed media within 2 mm of the page and
 * remembers its name and size; PaperOption names that media for a page of about that size, else a
 * custom size. Dests and DestInfo own what CUPS hands out and free it when they go out of scope.
 */
#include "print/cups/TCupsQueue.h"

#include "base/TLocalizer.h"
#include "platform/AppError.h"
#include "print/PrinterTargetFactory.h"

#include <cmath>
#include <cstdlib>
#include <cups/cups.h>

namespace {

// Sizes closer than this (in tenths of a millimetre) are the same paper, as for the designer's
// printer.
constexpr int kPaperTolerance = 20;

// Whole tenths of a millimetre, so sizes compare as integers: 210.04 mm gives 2100 and 99.96 mm
// gives 1000.
int Tenths(double mm) {
    return static_cast<int>(std::nearbyint(mm * 10));
}

QString DestName(const cups_dest_t& dest) {
    QString name = QString::fromLocal8Bit(dest.name);
    // Gives the "name/instance" form that DestInfo splits again.
    if (dest.instance) name += u'/' + QString::fromLocal8Bit(dest.instance);
    return name;
}

// The destinations of the print system, freed on leaving.
class Dests {
public:
    // cupsGetDests2 fills the array and returns its count; with no destinations begin equals end
    // and loops do nothing.
    Dests() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
    ~Dests() { cupsFreeDests(count_, dests_); }
    Dests(const Dests&) = delete;
    Dests& operator=(const Dests&) = delete;
    const cups_dest_t* begin() const { return dests_; }
    const cups_dest_t* end() const { return dests_ + count_; }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
};

// One destination with what the print system tells about it, freed on leaving.
class DestInfo {
public:
    explicit DestInfo(const QString& name) {
        // Splits at the first slash; a name without one has an empty instance, passed as null to
        // ask for the queue itself.
        const QByteArray queue = name.section(u'/', 0, 0).toLocal8Bit();
        const QByteArray instance = name.section(u'/', 1).toLocal8Bit();
        dest_ =
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
        // Info is asked only for a destination that was found; otherwise both pointers stay null
        // and callers test them.
        if (dest_) info_ = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest_);
    }
    ~DestInfo() {
        cupsFreeDestInfo(info_);
        if (dest_) cupsFreeDests(1, dest_);
    }
    DestInfo(const DestInfo&) = delete;
    DestInfo& operator=(const DestInfo&) = delete;
    cups_dest_t* dest() const { return dest_; }
    cups_dinfo_t* info() const { return info_; }

private:
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
};

} // namespace

QStringList TCupsQueue::Names() {
    QStringList names;
    for (const cups_dest_t& dest : Dests())
        names << DestName(dest);
    return names;
}

QString TCupsQueue::DefaultName() {
    for (const cups_dest_t& dest : Dests())
        if (dest.is_default) return DestName(dest);
    return {};
}

TCupsQueue::TCupsQueue(const QString& name) : name_(name.isEmpty() ? DefaultName() : name) {
    // An empty name with no default queue ends here.
    if (name_.isEmpty()) throw AppError(LocText(QStringLiteral("IDS_NOPRINTER")));
    // The name must match a listed destination exactly, instance included.
    if (!Names().contains(name_)) throw AppError(LocFormat(QStringLiteral("IDS_PRINTERUNKNOWN"), {name_}));
    const DestInfo dest(name_);
    if (!dest.dest()) throw AppError(LocFormat(QStringLiteral("IDS_PRINTERUNKNOWN"), {name_}));
    const char* type = cupsGetOption("printer-type", dest.dest()->num_options, dest.dest()->options);
    // printer-type is a decimal bit set; only the colour bit is read, and a missing option means
    // no colour.
    color_ = type && (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_COLOR);
}

bool TCupsQueue::SelectPaper(const QSizeF& pageMM) {
    // The previous choice goes first, so a call that finds no media leaves PaperOption to the
    // custom size.
    media_.clear();
    const DestInfo dest(name_);
    if (!dest.info()) return false;
    const int w = Tenths(pageMM.width()), h = Tenths(pageMM.height());
    const int count = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest.dest(), dest.info(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size;
        if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest.dest(), dest.info(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            continue;
        // Sizes come in hundredths of a millimetre.
        const double width = size.width / 100.0, length = size.length / 100.0;
        // Both sides must differ by less than 20 tenths: a 100 x 50 mm page matches media of 101.5
        // x 49 mm (15 and 10 tenths off) but not 102 x 50 mm (20 off). Media are tried in the
        // system's order and the first match wins.
        if (std::abs(Tenths(width) - w) < kPaperTolerance && std::abs(Tenths(length) - h) < kPaperTolerance) {
            media_ = size.media;
            mediaMM_ = QSizeF(width, length);
            return true;
        }
    }
    // No paper of the size: a custom one, where the queue takes custom sizes.
    ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.dest(), dest.info(), CUPS_MEDIA);
    // A custom_min_ value among the supported media means the queue takes custom sizes; media_
    // stays empty so PaperOption gives the custom size.
    for (int i = 0; i < ippGetCount(supported); ++i)
        if (const char* media = ippGetString(supported, i, nullptr);
            media && std::strncmp(media, "custom_min_", 11) == 0)
            return true;
    return false;
}

std::pair<QByteArray, QByteArray> TCupsQueue::PaperOption(const QSizeF& pageMM) const {
    // The remembered media is named only for a page within 2 mm of it on both sides; any other
    // size gets a custom size.
    if (!media_.isEmpty() && std::abs(mediaMM_.width() - pageMM.width()) < 2 &&
        std::abs(mediaMM_.height() - pageMM.height()) < 2)
        return {QByteArrayLiteral("media"), media_};
    return CustomPaperOption(pageMM);
}

std::unique_ptr<TPrintTarget> CreateCupsPrintTarget(const QString& printerName) {
    return std::make_unique<TCupsPrintTarget>(std::make_unique<TCupsQueue>(printerName));
}

void RegisterCupsPrintTargets() {
    // From here on, the label printer's printer targets come from CreateCupsPrintTarget.
    SetPrinterTargetFactory(&CreateCupsPrintTarget);
}
