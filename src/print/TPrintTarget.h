#pragma once

#include "platform/TRect.h"

#include <QSizeF>
#include <QString>

class TCanvas;

// Where one label went: the sheet (from 1), the cell on it (from 1), the cell's origin in page
// millimetres (print offsets included) and the clip rectangle in device units (right and bottom
// excluded). The design is its index in the document.
struct TLabelPlacement {
    int Page = 0;
    int Cell = 0;
    int Design = -1;
    double OriginX = 0;
    double OriginY = 0;
    TRect Clip;
    bool operator==(const TLabelPlacement&) const = default;
};

// A device that takes a print job: a printer queue, a PDF file, pictures for the preview, or a
// recorder in tests. A job is BeginJob (the first page started), NewPage for every further page,
// then EndJob, which delivers the output, or AbortJob, which delivers nothing: an aborted job never
// reaches the printer and leaves no file behind.
//
// The calls that can fail return false and keep the reason in LastError(); the label printer
// turns it into the error the user sees.
class TPrintTarget {
public:
    virtual ~TPrintTarget() = default;

    // Called before the print dialog, so that the dialog shows the paper of the sheet; a target
    // without paper choice ignores it.
    virtual void PreparePaper(const QSizeF& /*pageMM*/) {}

    // Starts a job of portrait pages of the size in millimetres; the first page is begun.
    virtual bool BeginJob(const QString& title, const QSizeF& pageMM) = 0;
    virtual bool NewPage() = 0;
    // Completes the job and delivers it.
    virtual bool EndJob() = 0;
    // Drops everything drawn since BeginJob. Harmless without a job.
    virtual void AbortJob() = 0;
    virtual bool JobActive() const = 0;

    // The surface of the current page; valid between BeginJob and EndJob/AbortJob.
    virtual TCanvas* Canvas() = 0;

    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    // The unprintable margin at the left and top of the page, device units.
    virtual int PhysicalOffsetX() const { return 0; }
    virtual int PhysicalOffsetY() const { return 0; }
    virtual bool IsColor() const { return true; }
    // The most copies the device makes of a job on its own; 1 when the program prints each copy.
    virtual int MaxCopies() const { return 1; }
    // The copies the device makes of the job (called before BeginJob, only with 1 ..
    // MaxCopies()).
    virtual void SetCopies(int /*copies*/) {}

    // Told where each label is placed, before it is drawn; only the recorder in tests keeps it.
    virtual void LabelPlaced(const TLabelPlacement& /*placement*/) {}

    // The reason of the last failed call.
    const QString& LastError() const { return lastError_; }

protected:
    // Keeps the reason and returns false, for `return Fail(...)`.
    bool Fail(const QString& reason) {
        lastError_ = reason;
        return false;
    }
    void ClearError() { lastError_.clear(); }

private:
    QString lastError_;
};
