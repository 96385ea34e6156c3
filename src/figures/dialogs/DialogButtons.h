#pragma once

#include "controls/DialogButtons.h"

#include <QHBoxLayout>

// The OK and Cancel row as a layout, for the barcode dialog until it places OkCancelButtons()
// itself; the buttons are the one helper's.
inline QHBoxLayout* OkCancelRow(QDialog* dialog) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(OkCancelButtons(dialog));
    return row;
}
