#pragma once

#include "print/TPrintTarget.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>

class QTemporaryDir;
class TPdfFileTarget;

// A queue of the print system as a print target sees it. The designer's queue is its QPrinter
// (the one the print dialogs set up); the command-line tool asks the print system directly.
class IPrinterQueue {
public:
    virtual ~IPrinterQueue() = default;
    virtual QString Name() const = 0;
    // The resolution the pages are drawn at.
    virtual int Dpi() const = 0;
    virtual bool IsColor() const = 0;
    virtual int MaxCopies() const = 0;
    // Selects the paper of that size for the next job; false when the queue takes none.
    virtual bool SelectPaper(const QSizeF& pageMM) = 0;
    // The job option that names the paper for pages of that size: the queue's own paper when it
    // has one of the size, else a custom size.
    virtual std::pair<QByteArray, QByteArray> PaperOption(const QSizeF& pageMM) const = 0;
};

// The job option for a custom paper of that size.
std::pair<QByteArray, QByteArray> CustomPaperOption(const QSizeF& pageMM);

// Prints to a queue of the print system. The job is drawn into a PDF file in a private temporary
// folder first and handed to the queue only when EndJob completes it: a cancelled or failed job
// never reaches the printer. Pages are drawn from the paper's corner (full page), at the queue's
// resolution.
class TCupsPrintTarget : public TPrintTarget {
public:
    explicit TCupsPrintTarget(std::unique_ptr<IPrinterQueue> queue);
    ~TCupsPrintTarget() override;

    // Selects the sheet's paper on the queue; warns the user when the queue takes no paper of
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

    std::unique_ptr<IPrinterQueue> queue_;
    int copies_ = 1;
    int dpi_ = 600;
    QString title_;
    std::pair<QByteArray, QByteArray> paper_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<TPdfFileTarget> pdf_;
};
