/*
 * Starts a program as a child process with LANG and LC_ALL forced to C on top of the inherited
 * environment. Tools therefore print untranslated text the tests can parse. It waits up to 60
 * seconds and returns the exit code and output at that point.
 */
#include "common/ToolRun.h"

#include <QProcess>
#include <QProcessEnvironment>

ToolRun RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QString ToolOutput(const QString& program, const QStringList& args) {
    return QString::fromUtf8(RunTool(program, args).out);
}
