#pragma once

#include "print/TPrintChoices.h"

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TEinzelEtikett;
class TEtikett;
class TLabelDocument;
class TPrintDialogs;
class TPrintProgress;
class TPrintTarget;
class TRecordSource;
class TRegionScaleCanvas;

// Prints a document's designs onto its label stock through a print target: picks the way to print
// (label sheets, one label per page, or the clip areas of CD stock), asks the matching dialog,
// imposes the labels sheet by sheet, numbers them and closes the job. A failure of the target
// aborts the job (nothing half-printed is delivered) and raises AppError with the target's reason.
class TEtikettPrinter {
public:
    enum class Path { Sheet, Page, Area, Merge };
    // NothingToPrint: the choices leave no label to print (no job was started).
    enum class Outcome { Printed, DialogCancelled, JobCancelled, NothingToPrint };

    // Reads the print offsets from the settings. Document and target must outlive the printer.
    TEtikettPrinter(const TLabelDocument& document, TPrintTarget& target);
    ~TEtikettPrinter();
    TEtikettPrinter(const TEtikettPrinter&) = delete;
    TEtikettPrinter& operator=(const TEtikettPrinter&) = delete;

    // Without dialogs the preset choices below are printed as they are.
    void SetDialogs(TPrintDialogs* dialogs) { dialogs_ = dialogs; }
    void SetProgress(TPrintProgress* progress) { progress_ = progress; }
    // The job's title (the application's name by default).
    void SetTitle(const QString& title) { title_ = title; }
    // Overrides the offsets read from the settings (millimetres, + right / + down). Without it the
    // offsets are read when the printer is made and again when the job starts, after its dialog.
    void SetPrintOffsets(double x, double y);
    double PrintOffsetX() const { return printOffsetX_; }
    double PrintOffsetY() const { return printOffsetY_; }
    // Only the selected figures of each design (the selection range of the dialogs sets it too).
    void SetSelectedOnly(bool on) { selectedOnly_ = on; }
    // The designs the page and area paths may print (document indices, in order); empty = all.
    void SetDesigns(std::vector<int> designs) { designFilter_ = std::move(designs); }

    // Prints with data: one design record by record (a mail merge). The source must outlive the
    // printer; none prints the document as it is.
    void SetRecordSource(TRecordSource* source) { records_ = source; }
    TMergePrintChoices& MergeChoices() { return mergeChoices_; }
    // After a merge: the records printed, and the numbers of the records whose labels carried a
    // barcode value its symbology refused (those labels print without the barcode).
    long long RecordsPrinted() const { return recordsPrinted_; }
    const std::vector<long long>& RefusedRecords() const { return refusedRecords_; }

    TSheetPrintChoices& SheetChoices() { return sheetChoices_; }
    TPagePrintChoices& PageChoices() { return pageChoices_; }
    TAreaPrintChoices& AreaChoices() { return areaChoices_; }

    Path ChoosePath() const;
    // Runs the dialog of the path and prints. Raises AppError when the job fails.
    Outcome Print();

    // The labels printed of each design and the number put into "GesNr" (after a sheet job).
    int TotalNumber() const { return totalNumber_; }

    // The clip of a cell in label millimetres: half a gap into the neighbours, half the left
    // (top) margin at the sheet's edges. Shared by print and preview.
    static QRectF CellClipMM(const TEtikett& sheet, int cell);
    // The cell's origin in page millimetres (without offsets), cells from 1 row by row.
    static QPointF CellOriginMM(const TEtikett& sheet, int cell);
    // The mask as the printer uses it: one character per cell of the sheet, missing characters
    // present.
    static QString NormalizedMask(const QString& mask, int cells);

private:
    void ReadPrintOffsets();
    struct Job;
    Outcome RunSheet();
    Outcome RunPages();
    Outcome RunAreas();
    Outcome RunMerge();
    // The copy count chosen: the driver's when it can make them (one pass), else that many passes.
    int CopyPasses(int chosen);

    const TLabelDocument& document_;
    TPrintTarget& target_;
    TPrintDialogs* dialogs_ = nullptr;
    TPrintProgress* progress_ = nullptr;
    QString title_;
    double printOffsetX_ = 0, printOffsetY_ = 0;
    bool offsetsGiven_ = false;
    bool selectedOnly_ = false;
    std::vector<int> designFilter_;
    TSheetPrintChoices sheetChoices_;
    TPagePrintChoices pageChoices_;
    TAreaPrintChoices areaChoices_;
    TMergePrintChoices mergeChoices_;
    TRecordSource* records_ = nullptr;
    long long recordsPrinted_ = 0;
    std::vector<long long> refusedRecords_;
    int totalNumber_ = 0;
};
