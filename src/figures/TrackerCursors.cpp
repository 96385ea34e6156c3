#include "figures/TrackerCursors.h"

#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32;
constexpr QPoint kHotSpot(15, 15);

// A circular arrow round the hot spot, open at the top right, its head pointing up into the gap;
// the step, when given, written inside it.
QPixmap RotationPixmap(const QString& label) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(kHotSpot.x() - 10, kHotSpot.y() - 10, 20, 20);
    QPainterPath arc;
    arc.arcMoveTo(ring, 90);
    arc.arcTo(ring, 90, 260); // from the top round the left and the bottom to the right
    QPainterPath head;
    const QPointF tip(ring.right(), kHotSpot.y() - 5);
    head.moveTo(tip);
    head.lineTo(tip + QPointF(-5, 7));
    head.lineTo(tip + QPointF(5, 7));
    head.closeSubpath();
    // A white halo keeps the black arrow visible on dark figures.
    for (const auto& [color, width] : {std::pair{QColor(Qt::white), 4.0}, {QColor(Qt::black), 1.6}}) {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setBrush(color);
        p.drawPath(head);
    }
    if (!label.isEmpty()) {
        QFont font = p.font();
        font.setPixelSize(label.size() > 1 ? 9 : 10);
        font.setBold(true);
        p.setFont(font);
        const QRectF box(kHotSpot.x() - 8, kHotSpot.y() - 7, 17, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRoundedRect(box, 3, 3);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, label);
    }
    return pixmap;
}

QCursor MakeCursor(int number) {
    switch (number) {
    case TrackerCursors::Point:
        return QCursor(Qt::ArrowCursor);
    case TrackerCursors::SizeVertical:
        return QCursor(Qt::SizeVerCursor);
    case TrackerCursors::SizeFalling:
        return QCursor(Qt::SizeFDiagCursor);
    case TrackerCursors::SizeHorizontal:
        return QCursor(Qt::SizeHorCursor);
    case TrackerCursors::SizeRising:
        return QCursor(Qt::SizeBDiagCursor);
    default:
        break;
    }
    if (number < TrackerCursors::Rotate || number > TrackerCursors::RotateFine) return QCursor(Qt::ArrowCursor);
    // Pixmaps need the GUI application; without one (the command-line tool) no cursor is shown.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QCursor(Qt::CrossCursor);
    static const char* const kLabels[] = {"", "15", "10", "5", "1", ""};
    return QCursor(RotationPixmap(QString::fromLatin1(kLabels[number - TrackerCursors::Rotate])), kHotSpot.x(),
                   kHotSpot.y());
}

} // namespace

QCursor TrackerCursors::Cursor(int number) {
    // Kept for the program's life: pixmaps must not be destroyed after the application object.
    static auto* cache = new QHash<int, QCursor>;
    auto it = cache->constFind(number);
    if (it != cache->constEnd()) return *it;
    const QCursor cursor = MakeCursor(number);
    cache->insert(number, cursor);
    return cursor;
}

int TrackerCursors::RotationCursor(double step) {
    if (step == 15) return Rotate15;
    if (step == 10) return Rotate10;
    if (step == 5) return Rotate5;
    if (step == 1) return Rotate1;
    return RotateFine;
}
