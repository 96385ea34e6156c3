#include "CliCommands.h"
#include "CliStartup.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    // Headless: never ask for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kartello-cli"));
    StartCliServices();

    QStringList args = QGuiApplication::arguments().mid(1);
    if (args.isEmpty() || args[0] == u"--help" || args[0] == u"-h")
        return cli::Usage();
    const QString verb = args.takeFirst();
    if (verb == u"info")
        return cli::Info(args);
    if (verb == u"resave")
        return cli::Resave(args);
    return cli::Usage(QStringLiteral("unknown command %1").arg(verb));
}
