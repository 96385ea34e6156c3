#pragma once

#include <QString>

// "Print: <printer>" — with " : " in French, as French typography wants.
QString PrintDialogCaption(const QString& printerName);
