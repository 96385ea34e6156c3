#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// How a program run by a test ended: its exit code and what it wrote.
struct ToolRun {
    int code = -1;
    QByteArray out, err;
};

// Runs a program to its end (at most a minute) as a user would, in the English C locale.
ToolRun RunTool(const QString& program, const QStringList& args);
// What it wrote to standard output, as text.
QString ToolOutput(const QString& program, const QStringList& args);

#ifdef KARTELLO_CLI
// Runs the command-line tool built with the tests.
inline ToolRun RunCli(const QStringList& args) {
    return RunTool(QStringLiteral(KARTELLO_CLI), args);
}
#endif
