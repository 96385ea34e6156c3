#pragma once

// Installs the barcode dialog as the content dialog of barcode figures.
void RegisterBarcodeDialogs();
