#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>

class TCustomQDBarcodeImpl;

// Whether a symbology's check character can be switched off.
enum class CheckRule : uint8_t {
    None,     // the symbology has none: the option stays off and locked
    Fixed,    // always computed: the option stays on and locked
    Optional, // the user chooses
};

// One barcode type: everything the engine, the barcode dialog and the command-line tool know about
// it. A new symbology is its implementation file and one row in Symbology.cpp.
struct Symbology {
    uint8_t type;           // the stored barcode type (its low seven bits)
    const char* cliName;    // kartello-cli's name for it
    const char* listText;   // the fixed text of the type list, not translated
    const char* promptKey;  // the language text that asks for the data
    const char* validChars; // the characters the data takes, as listed (UTF-8); null: the text "all digits"
    int maxText;            // data length limit in the dialog, 0 for none
    int maxAddOn;           // add-on length limit in the dialog, 0 for none
    CheckRule check;        // check-character rule
    bool showsCheckDigit;   // the dialog shows the computed check character
    bool takesAddOn;        // the symbol may carry a 2- or 5-digit add-on
    float previewZoom;      // the dialog preview's zoom
    std::unique_ptr<TCustomQDBarcodeImpl> (*create)(); // a new implementation

    // The valid-characters text as the dialog shows it.
    QString ValidCharsText() const;
};

// Every symbology, in the order of the type list.
std::span<const Symbology> Symbologies();
// The row of a barcode type (the stored byte without its high bit), or null for a type nobody knows.
const Symbology* FindSymbology(int type);
// The row of a command-line name (any case), or null.
const Symbology* FindSymbologyByCliName(const QString& name);
// The command-line names in the order of the type list.
QStringList SymbologyCliNames();
