/*
 * Saves widget grabs as PNG files and drives modal dialogs without a person. Save first lets
 * pending paints finish through Settle, then writes the image, stored with a palette by Compact
 * when it has at most 256 colours. WithDialog arms a polling timer before calling open, which
 * blocks inside the dialog's own event loop; the timer fires there and hands the new dialog to
 * inside. A failed write or a dialog that never appears ends the process.
 */
#include "ShotSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// Screen pictures have few colours: stored with a palette they take a fraction of the bytes, and
// nothing is lost. Pictures with more colours (photos, gradients) keep them all.
QImage Compact(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            colours.insert(line[x]);
            // Stops at the 257th distinct colour, so busy pictures are not scanned to the end.
            if (colours.size() > 256) return rgb;
        }
    }
    QList<QRgb> table(colours.begin(), colours.end());
    // Sorting lets lower_bound find each pixel's index by binary search; every pixel is in the
    // table, so it lands on the exact entry.
    std::sort(table.begin(), table.end());
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = uchar(std::lower_bound(table.begin(), table.end(), line[x]) - table.begin());
    }
    return indexed;
}

} // namespace

void ShotWriter::Save(QWidget& widget, const QString& name, const QRect& crop) {
    Settle();
    // A null crop becomes QRect(0, 0, -1, -1), which grab takes as the whole widget.
    Save(widget.grab(crop.isNull() ? QRect(QPoint(0, 0), QSize(-1, -1)) : crop).toImage(), name);
}

void ShotWriter::Save(const QImage& image, const QString& name) {
    QDir().mkpath(folder_);
    const QString path = folder_ + u'/' + name + QStringLiteral(".png");
    // Quality 0 is the strongest compression of PNG.
    if (!Compact(image).save(path, "PNG", 0)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    std::printf("%s (%d x %d)\n", qPrintable(path), image.width(), image.height());
    std::fflush(stdout);
}

void ShotWriter::WithDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& inside) {
    // Remembered so a modal widget already open is not mistaken for the new dialog.
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != before && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            Settle();
            inside(*dialog);
            return;
        }
        if (clock->elapsed() > 8000) {
            std::fprintf(stderr, "no dialog appeared\n");
            std::exit(1);
        }
    });
    // Started before open(), since open() only returns after the dialog closes.
    timer->start(30);
    open();
}

void ShotWriter::Settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    do {
        // The do-while runs at least once, even when milliseconds is zero.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    } while (clock.elapsed() < milliseconds);
}
