#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QVariantList>

// The developer trace channel: lines "<milliseconds since start> <text>". The shipped program
// sends them nowhere; a developer build can route Send to a viewer of its own.
class TDebug {
public:
    static TDebug& Instance();

    TDebug();
    // Formats and sends one line; returns it.
    QString Trace(const QString& text);
    // Trace of a DelphiFormat text (the format unchanged when the arguments do not fit).
    QString TraceFmt(const QString& format, const QVariantList& args);
    // "**** BEGINN ****" and "**** ENDE ****" with the date and time, at program start and end.
    QString TraceBegin();
    QString TraceEnd();

private:
    void Send(const QString&) {}
    QString Mark(const char* word);

    QElapsedTimer timer_;
};
