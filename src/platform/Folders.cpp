/*
 * Finds the folders the program reads and writes: configuration and data homes following the XDG
 * variables unless KARTELLO_CONFIG_DIR overrides them, the documents folder, and the program's own
 * folder with its shared data beside it. Every path goes through QDir::cleanPath.
 */
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Override() {
    return qEnvironmentVariable("KARTELLO_CONFIG_DIR");
}

QString ExecutablePath() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    // Before a QCoreApplication exists, the path comes from the Linux /proc link to the running
    // executable.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

QString XdgHome(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable);
    // An empty or relative value is ignored and the home-based fallback is used.
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback));
}

} // namespace

QString ConfigHome() {
    const QString o = Override();
    if (!o.isEmpty()) return QDir::cleanPath(o);
    return XdgHome("XDG_CONFIG_HOME", ".config");
}

QString DataHome() {
    const QString o = Override();
    if (!o.isEmpty()) return QDir::cleanPath(o + QStringLiteral("/data"));
    return XdgHome("XDG_DATA_HOME", ".local/share");
}

QString DocumentsHome() {
    QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (d.isEmpty()) d = QDir::homePath();
    return QDir::cleanPath(d);
}

QString ProgramFolder() {
    return QFileInfo(ExecutablePath()).absolutePath();
}

QString ProgramFileName() {
    return QFileInfo(ExecutablePath()).fileName();
}

QString SharedDataFolder() {
    // cleanPath resolves the "..", so "/opt/x/bin" gives "/opt/x/share/kartello".
    return QDir::cleanPath(ProgramFolder() + QStringLiteral("/../share/kartello"));
}
