#pragma once

#include <QString>
#include <vector>

// The answers of the three print dialogs, as the label printer takes them.

// Label sheets with several cells.
struct TSheetPrintChoices {
    // The designs to print, as indices into the document's designs, in tab order; empty = all.
    std::vector<int> Designs;
    // Count is a number of sheets (else a number of labels of each design).
    bool BySheets = false;
    int Count = 1;
    // One character per cell of the first sheet: '1' present, '0' missing. Cells beyond its end
    // count as present; an empty mask means no missing labels.
    QString PresentMask;
    // The labels of one design one after the other (else the designs alternate).
    bool KeepTogether = true;
};

// Sheets of one label (one page each).
struct TPagePrintChoices {
    enum Range { All = 0, Selection = 1, FromTo = 2 };
    int Copies = 1;
    int PrintRange = All;
    // Designs from .. to, counted from 1 (with FromTo).
    int From = 1;
    int To = 1;
};

// Sheets of one label with clip areas (CD labels).
struct TAreaPrintChoices {
    enum Range { All = 0, Selection = 1 };
    enum Style { Inkjet = 0, Laser = 1, NotChosen = 2 };
    int Copies = 1;
    int PrintRange = All;
    // Laser renders each area through a bitmap at 300 dpi.
    int PrintStyle = Inkjet;
};
