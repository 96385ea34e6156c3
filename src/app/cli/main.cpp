#include "CliCommands.h"
#include "CliStartup.h"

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

    QStringList args = QGuiApplication::arguments().mid(1);
    if (args.isEmpty() || args[0] == u"--help" || args[0] == u"-h") return cli::Usage();
    const QString verb = args.takeFirst();
    if (verb == u"info") return cli::Info(args);
    if (verb == u"resave") return cli::Resave(args);
    if (verb == u"render") return cli::Render(args);
    if (verb == u"thumbnail") return cli::Thumbnail(args);
    return cli::Usage(QStringLiteral("unknown command %1").arg(verb));
}
