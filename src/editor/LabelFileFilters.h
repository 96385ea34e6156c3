#pragma once

#include <QStringList>

// The name filters of the open and save dialogs for label files, from the localized pattern
// "%0:s-file (*.%0:s)|*.%0:s|All files (*.*)|*.*": the descriptions, in their order.
QStringList LabelFileFilters();
