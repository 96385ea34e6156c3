// Twenty photos (3000 x 2000 JPEG) and twenty metafiles on one A4 design, drawn to one screen
// frame and to a 600 dpi PDF page, side by side with the floor: the same JPEGs decoded by the
// toolkit and drawn straight through QPainter. Every case runs in a process of its own, so each
// peak memory figure is that case's alone.
//
//   bench_pictures            runs every case and prints the table
//   bench_pictures --case C   runs one case and prints "milliseconds peak-KiB"

#include "figures/TBild32.h"
#include "platform/DIBImaging.h"
#include "platform/JpegCodec.h"
#include "platform/TPainterCanvas.h"
#include "render/TBmpScaleCanvas.h"
#include "render/TRegionScaleCanvas.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kPhotos = 20;
constexpr int kMetafiles = 20;
// Five columns of eight rows on the page: photos and metafiles alternate.
constexpr double kCellW = 40, kCellH = 34, kBoxW = 36, kBoxH = 24;

QRectF Cell(int i) {
    const int col = i % 5, row = i / 5;
    return QRectF(5 + col * kCellW + (kCellW - kBoxW) / 2, 10 + row * kCellH, kBoxW, kBoxH);
}

QString Photo(const QString& dir, int i) {
    return dir + QStringLiteral("/photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
}

QString Metafile(int i) {
    return QStringLiteral(KARTELLO_FIXTURES) +
           (i % 2 ? QStringLiteral("/metafile/shapes.wmf") : QStringLiteral("/metafile/shapes.emf"));
}

void MakePhotos(const QString& dir) {
    QImage image(3000, 2000, QImage::Format_RGB32);
    for (int i = 0; i < kPhotos; ++i) {
        QRandomGenerator random(quint32(i + 1));
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = qRgb((x * 255 / 2999 + i * 13) & 255, (y * 255 / 1999) & 255, int(random.bounded(64)) + 96);
        }
        QFile file(Photo(dir, i));
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(EncodeJpeg(DIBFromBitmap(image), 85));
    }
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Our figures: the pictures are loaded (decoded) and drawn as the design draws them.
void DrawOurs(TScaleCanvas& canvas, const QString& dir, bool metafiles, bool print) {
    std::vector<std::unique_ptr<TBild32>> figures;
    for (int i = 0; i < kPhotos + (metafiles ? kMetafiles : 0); ++i) {
        const bool photo = i < kPhotos;
        const QRectF cell = Cell(photo ? 2 * i : 2 * (i - kPhotos) + 1);
        auto figure = std::make_unique<TBild32>(nullptr);
        figure->SetCenterX(cell.center().x());
        figure->SetCenterY(cell.center().y());
        figure->SetWidth(cell.width());
        figure->SetHeight(cell.height());
        figure->SetAngle(photo && i % 4 == 1 ? 30 : 0);
        figure->GeometryChanged();
        if (!figure->LoadFromFile(photo ? Photo(dir, i) : Metafile(i))) std::exit(3);
        figure->FitToPicture();
        figures.push_back(std::move(figure));
    }
    for (auto& figure : figures)
        if (print)
            figure->Print(static_cast<TRegionScaleCanvas&>(canvas), nullptr);
        else
            figure->DrawToExport(canvas);
}

// The floor: the toolkit decodes each JPEG and QPainter draws it into the box.
void DrawFloor(QPainter& painter, double pxPerMm, const QString& dir) {
    for (int i = 0; i < kPhotos; ++i) {
        const QImage image(Photo(dir, i));
        const QRectF cell = Cell(2 * i);
        const QRectF box(cell.x() * pxPerMm, cell.y() * pxPerMm, cell.width() * pxPerMm, cell.height() * pxPerMm);
        painter.save();
        if (i % 4 == 1) {
            painter.translate(box.center());
            painter.rotate(30);
            painter.translate(-box.center());
        }
        painter.drawImage(box, image);
        painter.restore();
    }
}

int RunCase(const QString& name, const QString& dir) {
    QElapsedTimer timer;
    const bool ours = name.startsWith(QLatin1String("ours"));
    const bool metafiles = name.contains(QLatin1String("+meta"));
    if (name.endsWith(QLatin1String("screen"))) {
        // One frame of an A4 page at 96 dpi.
        timer.start();
        if (ours) {
            TBmpScaleCanvas canvas(794, 1123);
            canvas.Init(TScaler::InitCalculation);
            canvas.SetZoom(float(96 / 25.4));
            DrawOurs(canvas, dir, metafiles, false);
        } else {
            QImage frame(794, 1123, QImage::Format_ARGB32_Premultiplied);
            frame.fill(Qt::white);
            QPainter painter(&frame);
            DrawFloor(painter, 96 / 25.4, dir);
        }
    } else {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        timer.start();
        QPdfWriter pdf(&out);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (ours) {
            TDeviceCaps caps;
            caps.DpiX = caps.DpiY = 600;
            caps.Printer = true;
            TPainterCanvas target(&pdf, caps);
            TRegionScaleCanvas canvas(&target);
            canvas.Init(TScaler::InitPrinter);
            DrawOurs(canvas, dir, metafiles, true);
            target.End();
        } else {
            QPainter painter(&pdf);
            DrawFloor(painter, 600 / 25.4, dir);
        }
    }
    std::printf("%lld %ld\n", static_cast<long long>(timer.elapsed()), PeakKiB());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--case")) return RunCase(args[2], args[3]);

    QTemporaryDir dir;
    std::printf("Making %d photos of 3000 x 2000 ...\n", kPhotos);
    std::fflush(stdout);
    MakePhotos(dir.path());
    struct Result {
        double ms = 0;
        long kib = 0;
    };
    const auto run = [&](const QString& name) {
        Result best;
        // The best of three runs for the time; the peak of a run does not vary much.
        for (int i = 0; i < 3; ++i) {
            QProcess p;
            p.start(app.applicationFilePath(), {"--case", name, dir.path()});
            p.waitForFinished(600000);
            const QStringList parts = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(u' ');
            if (parts.size() != 2) {
                std::printf("%s failed: %s\n", qPrintable(name), p.readAllStandardError().constData());
                return best;
            }
            const double ms = parts[0].toDouble();
            if (i == 0 || ms < best.ms) best.ms = ms;
            best.kib = std::max(best.kib, parts[1].toLong());
        }
        return best;
    };
    std::printf("%-28s %10s %10s %14s\n", "case", "ms", "peak MiB", "time vs floor");
    for (const char* target : {"screen", "pdf600"}) {
        const Result floor = run(QStringLiteral("floor-") + target);
        const Result ours = run(QStringLiteral("ours-") + target);
        const Result all = run(QStringLiteral("ours+meta-") + target);
        std::printf("%-28s %10.0f %10.1f %14s\n", qPrintable(QStringLiteral("floor (QPainter) ") + target), floor.ms,
                    floor.kib / 1024.0, "1.00");
        std::printf("%-28s %10.0f %10.1f %14.2f\n", qPrintable(QStringLiteral("ours, photos ") + target), ours.ms,
                    ours.kib / 1024.0, floor.ms > 0 ? ours.ms / floor.ms : 0.0);
        std::printf("%-28s %10.0f %10.1f %14s\n", qPrintable(QStringLiteral("ours, +20 metafiles ") + target), all.ms,
                    all.kib / 1024.0, "-");
    }
    return 0;
}
