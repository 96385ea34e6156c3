/*
 * Turns bar patterns into strings of 1/0 modules so the engine's output can be compared with
 * zint's. ZintModules runs the zint command-line tool with --dump and reads its single row.
 * ModulesOf expands an engine pattern of element widths into the same form. The two NarrowWide
 * functions reduce either side to narrow/wide letters where the unit widths differ. Both module
 * strings drop trailing zeros, so a final space never counts.
 */
#include "ZintOracle.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>

QString ZintModules(int zintType, const QString& data, const QStringList& extraArgs) {
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    if (zint.isEmpty()) {
        ADD_FAILURE() << "zint is not installed";
        return {};
    }
    QProcess process;
    QStringList args{QStringLiteral("--dump"), QStringLiteral("-b"), QString::number(zintType), QStringLiteral("-d"),
                     data};
    args << extraArgs;
    process.start(zint, args);
    // A run past ten seconds or a nonzero exit fails the test and yields an empty string.
    if (!process.waitForFinished(10000) || process.exitCode() != 0) {
        ADD_FAILURE() << "zint failed on " << data.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    // This zint prints hexadecimal nibbles separated by spaces, newer ones 1/0 digits.
    const QString out = QString::fromLatin1(process.readAllStandardOutput()).trimmed();
    EXPECT_FALSE(out.contains(QLatin1Char('\n'))) << "expected one row from zint";
    const QString row = out.section(QLatin1Char('\n'), 0, 0).trimmed();
    // Anything else is read as hex: each digit gives four bits, so "A" becomes 1010, and spaces
    // are skipped because toInt fails on them.
    const bool binary = !row.contains(QLatin1Char(' ')) &&
                        std::all_of(row.begin(), row.end(), [](QChar c) { return c == u'0' || c == u'1'; });
    QString modules;
    for (QChar c : row) {
        if (binary) {
            modules += c;
            continue;
        }
        bool ok = false;
        const int nibble = QString(c).toInt(&ok, 16);
        if (!ok) continue;
        for (int bit = 3; bit >= 0; --bit)
            modules += (nibble >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    }
    // Drops zeros from nibble padding as well as any final space.
    while (modules.endsWith(QLatin1Char('0')))
        modules.chop(1);
    return modules;
}

QString ModulesOf(const QString& pattern) {
    QString modules;
    bool bar = true;
    for (QChar c : pattern) {
        // Elements alternate bar, space from a bar, so "211" becomes "1101".
        modules += QString(c.unicode() - '0', bar ? QLatin1Char('1') : QLatin1Char('0'));
        bar = !bar;
    }
    while (modules.endsWith(QLatin1Char('0')))
        modules.chop(1);
    return modules;
}

QString NarrowWideOfModules(const QString& modules) {
    QList<int> runs;
    for (qsizetype i = 0; i < modules.size();) {
        qsizetype j = i;
        while (j < modules.size() && modules[j] == modules[i])
            ++j;
        runs << int(j - i);
        i = j;
    }
    if (runs.isEmpty()) return {};
    // The shortest run is narrow and every other length is wide, so runs 1,2,1,3 give "nwnw".
    const int narrow = *std::min_element(runs.begin(), runs.end());
    QString result;
    for (int r : runs)
        result += r == narrow ? QLatin1Char('n') : QLatin1Char('w');
    return result;
}

QString NarrowWideOfPattern(const QString& pattern) {
    QString result;
    for (QChar c : pattern)
        result += c == QLatin1Char('2') ? QLatin1Char('n') : QLatin1Char('w');
    // A pattern ending in a space has no counterpart in the module rows.
    if (pattern.size() % 2 == 0) result.chop(1);
    return result;
}
