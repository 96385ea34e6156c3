/*
 * Converts numbers to and from text that ignores the locale: output uses '.', in either the
 * shortest round-trip form or a capped number of decimals, and input takes '.' or ',' and rejects
 * partial or non-finite text.
 */
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>

namespace {

template <typename T> QString ShortestText(T value) {
    // These are handled before to_chars so that their spelling is fixed as NAN, INF and -INF.
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace

QString FloatToText(double value) {
    return ShortestText(value);
}

QString SingleToText(float value) {
    return ShortestText(value);
}

QString FloatToTextMaxDecimals(double value, int maxDecimals) {
    if (!std::isfinite(value)) return FloatToText(value);
    // With 2 decimals, 2.50 becomes "2.5", 3.001 becomes "3", and -0.001 becomes "-0", which the
    // check below turns into "0".
    QString s = QString::number(value, 'f', maxDecimals);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (s == u"-0") s = QStringLiteral("0");
    return s;
}

std::optional<double> TextToFloat(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 400) return std::nullopt;
    QByteArray ascii;
    ascii.reserve(t.size());
    int separators = 0;
    for (QChar c : t) {
        // Both separators map to '.', so "1,5" reads as 1.5, but "1,000.5" is refused below.
        if (c == u',' || c == u'.') {
            ++separators;
            ascii.append('.');
        } else if (c.isDigit() && c.unicode() < 128) {
            ascii.append(char(c.unicode()));
        } else if (c == u'-' || c == u'+' || c == u'e' || c == u'E') {
            ascii.append(char(c.unicode()));
        } else {
            return std::nullopt;
        }
    }
    if (separators > 1) return std::nullopt;
    const char* begin = ascii.constData();
    const char* end = begin + ascii.size();
    // from_chars takes a leading '-' but not '+', so "+2e3" reads as 2000.
    if (*begin == '+') ++begin;
    double value = 0;
    const auto res = std::from_chars(begin, end, value);
    // The whole text must be consumed and finite: "1e999" and "1.5-" give nothing.
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> TextToInt(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}
