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

// Printing with data: one design, record by record.
struct TMergePrintChoices {
    enum Range { AllRecords = 0, Records = 1, Pages = 2 };
    // The design, as an index into the document's designs.
    int Design = 0;
    int PrintRange = AllRecords;
    // Records or pages from .. to, counted from 1; corrected to what the source holds.
    int From = 1;
    int To = 1;
    // Labels of each record, 1 to 1000.
    int Copies = 1;
    // One character per cell of the first sheet, as for label sheets.
    QString PresentMask;
};

// The records a merge prints: the first one's number and how many, by the choices' range (-1 and
// 0 when nothing is left). Corrects From and To of a record range to the source's records.
struct TMergeRange {
    long long First = -1;
    long long Count = 0;
};
TMergeRange MergeRange(TMergePrintChoices& choices, long long recordCount, int cells, const QString& presentMask);

// Sheets of one label with clip areas (CD labels).
struct TAreaPrintChoices {
    enum Range { All = 0, Selection = 1 };
    enum Style { Inkjet = 0, Laser = 1, NotChosen = 2 };
    int Copies = 1;
    int PrintRange = All;
    // Laser renders each area through a bitmap at 300 dpi.
    int PrintStyle = Inkjet;
};
