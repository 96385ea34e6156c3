#pragma once

#include "CliVerb.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <initializer_list>
#include <optional>

namespace cli {

// The options of one verb, parsed by QCommandLineParser. The tool never lets the parser print or
// exit on its own (process() would): help goes to standard output with exit code 0, every usage
// problem to standard error with exit code 2.
class VerbOptions {
public:
    VerbOptions(const CliVerb& verb, QStringList args);

    // Declares the verb's options; value options name their value as the usage line does.
    void Add(std::initializer_list<QCommandLineOption> options);
    // Names a positional argument for the help text; Positional() returns whatever was given.
    void AddPositional(const QString& name, const QString& description);

    // Parses the arguments. An exit code comes back when the verb is finished already: after
    // printing its help, or after a usage error.
    std::optional<int> Parse();

    QString Value(const QCommandLineOption& option) const { return parser_.value(option); }
    // Every value of an option that may be given more than once.
    QStringList Values(const QCommandLineOption& option) const { return parser_.values(option); }
    bool IsSet(const QCommandLineOption& option) const { return parser_.isSet(option); }
    QStringList Positional() const { return parser_.positionalArguments(); }

    // Prints the problem and the verb's usage line to standard error; returns the usage exit code.
    int UsageError(const QString& problem) const;

private:
    QString UsageLine() const;
    QString HelpText() const;

    const CliVerb& verb_;
    QStringList args_;
    QCommandLineParser parser_;
    QCommandLineOption help_;
};

// -o / --output, which most verbs take.
QCommandLineOption OutputOption(const QString& valueName, const QString& description);

// A whole number from min to max; nothing for any other text.
std::optional<int> WholeNumber(const QString& text, int min, int max);

// The first sheet's present cells ('1') for --start: the labels before the start are missing.
// Empty when the sheet has no countable cells; raises AppError for a start beyond the sheet.
QString StartMask(long long cells, const std::optional<QString>& start);

} // namespace cli
