/*
 * Writes and reads comma-separated lists: JoinCommaText quotes only the items that need it, and
 * SplitCommaText scans with one index, taking a quoted or bare item, then skipping blanks and one
 * comma.
 */
#include "platform/CommaText.h"

namespace {

bool NeedsQuotes(const QString& item) {
    // An empty item is written bare; reading "a,,b" gets it back as an empty item between the
    // commas.
    if (item.isEmpty()) return false;
    for (QChar c : item)
        if (c.unicode() <= u' ' || c == u',' || c == u'"') return true;
    return false;
}

bool IsBlank(QChar c) {
    // Character 0 is no blank here, so it stays inside a bare item.
    return c.unicode() >= 1 && c.unicode() <= u' ';
}

} // namespace

QString JoinCommaText(const QStringList& items) {
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items) {
        if (NeedsQuotes(item)) {
            QString quoted = item;
            quoted.replace(u'"', QStringLiteral("\"\""));
            parts << u'"' + quoted + u'"';
        } else {
            parts << item;
        }
    }
    return parts.join(u',');
}

QStringList SplitCommaText(const QString& text) {
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    // A doubled quote is one literal quote, and a single one closes the item; a
                    // quote never closed runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item.append(text[i++]);
            }
        } else {
            // A bare item ends at a comma or a blank, so "a b" reads as the two items "a" and "b".
            while (i < n && text[i] != u',' && !IsBlank(text[i]))
                item.append(text[i++]);
        }
        items << item;
        skipBlanks();
        // Without a comma here, whatever follows starts the next item.
        if (i < n && text[i] == u',') {
            ++i;
            skipBlanks();
            if (i >= n) items << QString(); // a trailing comma ends with an empty item
        }
    }
    return items;
}
