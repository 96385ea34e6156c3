/*
 * RunCli takes the arguments that follow the program name. It answers `--help`, `-h` and
 * `--is-verb` itself. Otherwise it looks up the first argument in the `Verbs()` table and runs
 * that verb's handler with a `VerbOptions` built from the remaining arguments. Problems at the
 * tool level print the message and the full help, then exit with kUsage. An AppError thrown by a
 * handler is printed on standard error and gives kBadInput.
 */
#include "CliVerb.h"

#include "VerbOptions.h"
#include "platform/AppError.h"

#include <cstdio>

namespace cli {

namespace {

// Built from the table on each call, so a new row shows up here with no other change; each verb
// gets its usage line and an indented summary line.
QString ToolHelp() {
    QString text = QStringLiteral("usage: kartello-cli VERB ARGUMENTS...\n"
                                  "       kartello-cli VERB --help      the verb's options\n"
                                  "       kartello-cli --is-verb NAME   exits 0 when NAME is a verb, else 1\n"
                                  "\nVerbs:\n");
    for (const CliVerb& verb : Verbs())
        text += QStringLiteral("  %1 %2\n      %3\n")
                    .arg(QLatin1String(verb.name), QLatin1String(verb.arguments), QLatin1String(verb.summary));
    text += QStringLiteral("\nExit codes: 0 done, 1 bad input (the program's own message on standard error), "
                           "2 usage error.\n");
    return text;
}

// Converts to the local 8-bit encoding before writing.
void WriteText(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// The detail line is printed in parentheses, and only when it is non-empty.
void PrintError(const AppError& e) {
    std::fprintf(stderr, "%s\n", e.message().toLocal8Bit().constData());
    if (!e.detail().isEmpty()) std::fprintf(stderr, "(%s)\n", e.detail().toLocal8Bit().constData());
}

int ToolUsageError(const QString& problem) {
    WriteText(stderr, QStringLiteral("kartello-cli: %1\n").arg(problem) + ToolHelp());
    return kUsage;
}

} // namespace

// Linear, case-sensitive exact match, so "Info" finds nothing; the pointer refers into the static
// table and stays valid for the whole run.
const CliVerb* FindVerb(const QString& name) {
    for (const CliVerb& verb : Verbs())
        if (name == QLatin1String(verb.name)) return &verb;
    return nullptr;
}

// Taken by value because takeFirst removes the verb name, leaving only the verb's own arguments
// for VerbOptions.
int RunCli(QStringList args) {
    if (args.isEmpty()) return ToolUsageError(QStringLiteral("no verb given"));
    const QString first = args.takeFirst();
    // Only a leading `--help` is the tool's; "info --help" reaches the verb's parser.
    if (first == u"--help" || first == u"-h") {
        WriteText(stdout, ToolHelp());
        return kOk;
    }
    // Lets ./run ask the tool instead of keeping its own copy of the verb list.
    if (first == u"--is-verb") {
        if (args.size() != 1) return ToolUsageError(QStringLiteral("--is-verb takes one name"));
        // Answers with the exit code alone and prints nothing: 0 for a verb, kBadInput for any
        // other name.
        return FindVerb(args[0]) ? kOk : kBadInput;
    }
    const CliVerb* verb = FindVerb(first);
    if (!verb) return ToolUsageError(QStringLiteral("unknown command %1").arg(first));
    VerbOptions options(*verb, args);
    // A failing command raises its message; every verb reports it the same way.
    try {
        // Only AppError is turned into an exit code; any other exception leaves RunCli.
        return verb->run(options);
    } catch (const AppError& e) {
        PrintError(e);
        return kBadInput;
    }
}

} // namespace cli
