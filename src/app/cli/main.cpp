#include "CliStartup.h"
#include "CliVerb.h"
#include "print/cups/TCupsQueue.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// Qt's own diagnostics would mix with the tool's output; show them only on request.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("KARTELLO_VERBOSE"))
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    // Headless: never ask for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kartello-cli"));
    StartCliServices();
    RegisterCupsPrintTargets();
    return cli::RunCli(QGuiApplication::arguments().mid(1));
}
