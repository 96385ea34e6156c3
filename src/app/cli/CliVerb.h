#pragma once

#include <QStringList>
#include <span>

namespace cli {

// Exit codes of every verb: 0 done, 1 bad input (the program's own message on standard error),
// 2 usage error. Scripts depend on them.
constexpr int kOk = 0;
constexpr int kBadInput = 1;
constexpr int kUsage = 2;

class VerbOptions;

// One verb of kartello-cli. Dispatch, `--help` and `--is-verb` all read the one table of these in
// CliCommands.cpp, so a verb is known everywhere as soon as its row is there.
struct CliVerb {
    const char* name;
    const char* arguments; // the usage line after the name: "FILE.lab [--size PX] -o OUT.png"
    const char* summary;   // one line for the verb list
    // Declares the verb's options on the parser, parses, then does the work; returns the exit code.
    int (*run)(VerbOptions& options);
};

std::span<const CliVerb> Verbs();
const CliVerb* FindVerb(const QString& name);

// The whole tool: the arguments after the program name in, the exit code out.
int RunCli(QStringList args);

} // namespace cli
