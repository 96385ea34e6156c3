/*
 * Keeps label variables as two parallel lists of upper-case names and values, and replaces {name}
 * placeholders in texts with those values. The constructor seeds the date variables and the print
 * counters through SetValue.
 */
#include "document/TSuchTabelle.h"

#include "base/TDebug.h"

#include <QLocale>

TSuchTabelle::TSuchTabelle(const QDate& today) {
    // Datum and DatumKurz both get the two-digit-year form. DatumLang spells out the month in the
    // current locale's language.
    const QString shortDate = today.toString(QStringLiteral("dd.MM.yy"));
    SetValue(QStringLiteral("Datum"), shortDate);
    SetValue(QStringLiteral("DatumKurz"), shortDate);
    SetValue(QStringLiteral("DatumLang"), QLocale().toString(today, QStringLiteral("dd. MMMM yyyy")));
    Reset();
}

void TSuchTabelle::SetValue(const QString& name, const QString& value) {
    // Names are stored and looked up upper-cased, so lfdNr and LFDNR are one variable.
    const qsizetype i = names_.indexOf(name.toUpper());
    if (i >= 0) {
        values_[i] = value;
        return;
    }
    names_.append(name.toUpper());
    values_.append(value);
}

void TSuchTabelle::Increment(const QString& name) {
    const qsizetype i = names_.indexOf(name.toUpper());
    if (i < 0) return;
    bool ok = false;
    const qint64 value = values_[i].trimmed().toLongLong(&ok);
    // Leading and trailing blanks are ignored, so " 41" becomes "42". The largest qint64 is left
    // as it is rather than overflow.
    if (!ok || value >= std::numeric_limits<qint64>::max()) return;
    values_[i] = QString::number(value + 1);
}

bool TSuchTabelle::Lookup(const QString& name, QString& value) const {
    const qsizetype i = names_.indexOf(name.toUpper());
    if (i < 0) return false;
    value = values_[i];
    return true;
}

void TSuchTabelle::Reset() {
    SetValue(QStringLiteral("lfdNr"), QStringLiteral("1"));
    SetValue(QStringLiteral("GesNr"), QStringLiteral("##"));
}

QString TSuchTabelle::Expand(const QString& text) const {
    QString result;
    result.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'{', pos);
        if (open < 0) break;
        const qsizetype close = text.indexOf(u'}', open + 1);
        // An opening brace with no closing one ends the scan, and the rest of the text is copied
        // unchanged below.
        if (close < 0) break;
        result += text.mid(pos, open - pos);
        const QString name = text.mid(open + 1, close - open - 1);
        TDebug::Instance().TraceFmt(QStringLiteral("Token: %s"), {name});
        QString value;
        if (Lookup(name, value))
            result += value;
        else
            result += text.mid(open, close - open + 1);
        pos = close + 1;
    }
    result += text.mid(pos);
    return result;
}
