#pragma once

#include "print/TPrintTarget.h"

#include <QString>
#include <memory>

class QTemporaryDir;
class TPdfFileTarget;

// Prints to a printer queue of the print system (the program's printer, TPrinterSupport). The job
// is drawn into a PDF file in a private temporary folder first and handed to the queue only when
// EndJob completes it: a cancelled or failed job never reaches the printer. Pages are drawn from
// the paper's corner (full page), at the printer's resolution.
class TQPrinterTarget : public TPrintTarget {
public:
    // Selects the printer by name (the default printer when empty); AppError when there is none.
    explicit TQPrinterTarget(const QString& printerName = {});
    ~TQPrinterTarget() override;

    // Selects the sheet's paper on the printer; warns the user when the printer takes no paper of
    // that size.
    void PreparePaper(const QSizeF& pageMM) override;
    bool BeginJob(const QString& title, const QSizeF& pageMM) override;
    bool NewPage() override;
    bool EndJob() override;
    void AbortJob() override;
    bool JobActive() const override;
    TCanvas* Canvas() override;
    int DpiX() const override;
    int DpiY() const override;
    bool IsColor() const override;
    int MaxCopies() const override;
    void SetCopies(int copies) override { copies_ = copies; }

    // The queue the job goes to.
    QString PrinterName() const;

private:
    void Drop();

    int copies_ = 1;
    int dpi_ = 600;
    QString title_;
    QString paperKey_;
    QSizeF pageMM_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<TPdfFileTarget> pdf_;
};

// The factory the label printer uses for printer queues (registered at start-up).
std::unique_ptr<TPrintTarget> CreateQPrinterTarget(const QString& printerName);
// Registers it; the designer and the command-line tool call this once.
void RegisterPrinterTargets();
