/*
 * Joins the localized print caption and the printer name, with a space before the colon when the
 * language code is "fra".
 */
#include "print/dialogs/PrintDialogCaption.h"

#include "base/TLocalizer.h"

QString PrintDialogCaption(const QString& printerName) {
    const bool french = TLocalizer::Instance().LanguageCode() == QLatin1String("fra");
    return LocText(QStringLiteral("IDS_DLGDRUCKENCAPTION")) + (french ? QStringLiteral(" : ") : QStringLiteral(": ")) +
           printerName;
}
