#pragma once

#include "print/TPrintTarget.h"

#include <memory>

class QPdfWriter;
class QSaveFile;
class TPainterCanvas;

// Prints into a PDF file. The pages go to a temporary file beside the target, which replaces the
// target only when the job ends well: an aborted or failed job leaves an existing file untouched
// and creates none.
class TPdfFileTarget : public TPrintTarget {
public:
    explicit TPdfFileTarget(QString fileName, int dpi = 600);
    ~TPdfFileTarget() override;

    bool BeginJob(const QString& title, const QSizeF& pageMM) override;
    bool NewPage() override;
    bool EndJob() override;
    void AbortJob() override;
    bool JobActive() const override { return file_ != nullptr; }
    TCanvas* Canvas() override;
    int DpiX() const override { return dpi_; }
    int DpiY() const override { return dpi_; }

private:
    void Drop();

    QString fileName_;
    int dpi_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<TPainterCanvas> canvas_;
};
