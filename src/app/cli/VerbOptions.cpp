/*
 * Wraps QCommandLineParser for a single verb. The verb first declares its options with Add and
 * AddPositional, then calls Parse once, and afterwards reads values through the accessors. Parse
 * and UsageError print their own text and hand back the exit code to return, kOk for help and
 * kUsage for errors. The free helpers check numbers and build the first sheet's present mask for
 * the verbs.
 */
#include "VerbOptions.h"

#include "document/TEtikett.h"
#include "platform/AppError.h"

#include <algorithm>
#include <cstdio>

namespace cli {

VerbOptions::VerbOptions(const CliVerb& verb, QStringList args)
    : verb_(verb), args_(std::move(args)),
      help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this verb's options.")) {
    // "-size" is an unknown option, not the letters s, i, z and e.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Registered here, so every verb answers -h and --help without declaring them.
    parser_.addOption(help_);
}

void VerbOptions::Add(std::initializer_list<QCommandLineOption> options) {
    for (const QCommandLineOption& option : options)
        parser_.addOption(option);
}

void VerbOptions::AddPositional(const QString& name, const QString& description) {
    parser_.addPositionalArgument(name, description);
}

std::optional<int> VerbOptions::Parse() {
    // The parser skips the first entry as the program name.
    if (!parser_.parse(QStringList{QStringLiteral("kartello-cli")} + args_)) return UsageError(parser_.errorText());
    // Help is tested only after a successful parse. Positional arguments are checked by each verb
    // afterwards, so help works even without them.
    if (parser_.isSet(help_)) {
        const QByteArray text = HelpText().toLocal8Bit();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return kOk;
    }
    return std::nullopt;
}

int VerbOptions::UsageError(const QString& problem) const {
    std::fprintf(stderr, "kartello-cli: %s\n%s\n", problem.toLocal8Bit().constData(),
                 UsageLine().toLocal8Bit().constData());
    return kUsage;
}

QString VerbOptions::UsageLine() const {
    // Built from the verb's name and argument summary, so help and errors name the verb instead of
    // the executable path.
    return QStringLiteral("usage: kartello-cli %1 %2").arg(QLatin1String(verb_.name), QLatin1String(verb_.arguments));
}

QString VerbOptions::HelpText() const {
    // Qt's text starts with a usage line built from the executable's path; ours names the verb.
    const QString qtText = parser_.helpText();
    // When Qt's text has no line break, indexOf gives -1 and mid(0) keeps the whole text after the
    // verb's own lines.
    const qsizetype firstBreak = qtText.indexOf(u'\n');
    return UsageLine() + u'\n' + QLatin1String(verb_.summary) + u'\n' + qtText.mid(firstBreak + 1);
}

QCommandLineOption OutputOption(const QString& valueName, const QString& description) {
    return QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")}, description, valueName);
}

std::optional<int> WholeNumber(const QString& text, int min, int max) {
    bool ok = false;
    const int n = text.toInt(&ok);
    // With min 1 and max 1000, "0" and "1001" give nothing, just like text that is not a number.
    if (!ok || n < min || n > max) return std::nullopt;
    return n;
}

QString StartMask(long long cells, const std::optional<QString>& start) {
    QString mask;
    // When the cell count is outside 1 to TEtikett::MaxLabelsPerPage, the mask stays empty.
    if (cells >= 1 && cells <= TEtikett::MaxLabelsPerPage) mask = QString(int(cells), u'1');
    if (!start) return mask;
    // A start is still checked when the mask is empty, against 1 as the limit. Example: with 0
    // cells, --start 1 returns an empty mask and --start 2 throws.
    const std::optional<int> first = WholeNumber(*start, 1, int(std::max<long long>(cells, 1)));
    if (!first) throw AppError(QStringLiteral("--start: the sheet has labels 1 to %1.").arg(cells));
    // Example: 12 cells with --start 4 give "000111111111". The size bound makes the loop do
    // nothing on an empty mask.
    for (int i = 0; i < *first - 1 && i < mask.size(); ++i)
        mask[i] = u'0';
    return mask;
}

} // namespace cli
