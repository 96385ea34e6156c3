/*
 * Shows a frameless, always-on-top splash window centred on the primary screen and keeps it up for
 * a minimum time. showEvent starts the elapsed clock, and Finish reads it to delay hiding the
 * window and running the caller's continuation. paintEvent draws everything with fixed coordinates
 * inside the fixed 400×300 size: a gradient background, a sheet of labels with a disc, the title
 * lines and the localized about text.
 */
#include "editor/TStartPicture.h"

#include "base/TLocalizer.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QTimer>

TStartPicture::TStartPicture()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TStartPicture"));
    setFixedSize(400, 300);
    // Subtracting the widget's own centre from the screen's centre puts the two centres on one
    // point; without a primary screen the window keeps its default position.
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void TStartPicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    shown_.start();
}

void TStartPicture::Finish(std::function<void()> then) {
    // When the picture was never shown the clock is invalid and the wait is zero. Shown 500 ms
    // ago, it waits 1500 ms; shown 3000 ms ago, the negative rest is clamped to 0.
    const qint64 left = shown_.isValid() ? kMinimumMilliseconds - shown_.elapsed() : 0;
    // The timer's context is this widget, so the continuation is dropped if the picture is
    // destroyed first; it runs after hide().
    QTimer::singleShot(std::max<qint64>(0, left), this, [this, then = std::move(then)] {
        hide();
        then();
    });
}

void TStartPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x2b, 0x5d, 0x8c));
    sky.setColorAt(1, QColor(0x14, 0x2f, 0x4a));
    p.fillRect(rect(), sky);
    // A sheet of labels, one of them a disc.
    p.setPen(QPen(QColor(200, 210, 220), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(40, 60, 130, 180), 4, 4);
    p.setBrush(QColor(0xf4, 0xf8, 0xfb));
    // Two columns 58 px apart and four rows 41 px apart of 52×34 cells. The last cell ends at x
    // 160 and y 229, inside the 130×180 sheet at (40, 60).
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRoundedRect(QRectF(50 + col * 58, 72 + row * 41, 52, 34), 3, 3);
    p.setBrush(QColor(0xf0, 0xa0, 0x30));
    p.drawEllipse(QPointF(150, 200), 50, 50);
    // The inner circle is filled with the background gradient, so the disc shows a hole.
    p.setBrush(sky);
    p.drawEllipse(QPointF(150, 200), 12, 12);
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(24);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(200, 90, 190, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kartello"));
    p.drawText(QRectF(200, 130, 190, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Label"));
    QFont small = font();
    small.setPointSize(9);
    p.setFont(small);
    p.setPen(QColor(200, 215, 230));
    // Word wrap keeps the about text inside the 190×80 box under the title.
    p.drawText(QRectF(200, 180, 190, 80), Qt::AlignLeft | Qt::TextWordWrap, LocText(QStringLiteral("IDS_ABOUT")));
}
