/*
 * Extracts the descriptions from the localized file-filter pattern.
 */
#include "editor/LabelFileFilters.h"

#include "base/TLocalizer.h"
#include "document/TEtikettFiler.h"

QStringList LabelFileFilters() {
    const QStringList parts =
        LocFormat(QStringLiteral("IDS_FILEFILTER"), {QString::fromLatin1(TEtikettFiler::kExtension)})
            .split(u'|', Qt::SkipEmptyParts);
    // The parts alternate description and pattern, so the even indices keep the descriptions.
    QStringList filters;
    for (int i = 0; i < parts.size(); i += 2)
        filters << parts[i];
    return filters;
}
