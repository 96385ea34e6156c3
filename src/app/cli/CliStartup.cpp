#include "CliStartup.h"

#include "base/TLocalizer.h"

void StartCliServices() {
    // The language is chosen as the designer chooses it, so messages read the same in both.
    LocText(QStringLiteral("IDS_ERROR"));
}
