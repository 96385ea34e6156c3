/*
 * Keeps one process-wide trace channel whose timer starts when Instance is first called; Trace
 * stamps each line with the elapsed milliseconds and hands it to Send.
 */
#include "base/TDebug.h"

#include "platform/DelphiFormat.h"

#include <QDateTime>
#include <QLocale>

TDebug& TDebug::Instance() {
    static TDebug debug;
    return debug;
}

TDebug::TDebug() {
    timer_.start();
}

QString TDebug::Trace(const QString& text) {
    // Width 4 with '0' fill: 7 ms gives "0007 text", while 12345 ms is printed in full as "12345
    // text".
    const QString line = QStringLiteral("%1 %2").arg(timer_.elapsed(), 4, 10, QLatin1Char('0')).arg(text);
    Send(line);
    return line;
}

QString TDebug::TraceFmt(const QString& format, const QVariantList& args) {
    return Trace(DelphiFormat(format, args));
}

QString TDebug::Mark(const char* word) {
    return Trace(QStringLiteral("**** %1 ****\t%2 **** ")
                     .arg(QLatin1String(word), QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)));
}

QString TDebug::TraceBegin() {
    return Mark("BEGINN");
}

QString TDebug::TraceEnd() {
    return Mark("ENDE");
}
