#pragma once

#include "print/cups/TCupsPrintTarget.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class TPrintTarget;

// A queue of the print system, asked through the print system's own interface, for programs
// without the designer's printer set-up (the command-line tool). It answers as the designer's
// printer does for the same queue.
class TCupsQueue : public IPrinterQueue {
public:
    // The queue by name; without one the default queue. AppError when there is no such queue.
    explicit TCupsQueue(const QString& name = {});

    // The queues as the print system lists them ("name/instance" for instances); the default
    // queue's name, empty when there is none.
    static QStringList Names();
    static QString DefaultName();

    QString Name() const override { return name_; }
    // Pages are drawn at the resolution the designer's printer uses: Qt's high resolution.
    int Dpi() const override { return 1200; }
    bool IsColor() const override { return color_; }
    // The print system makes up to 9999 copies of a job.
    int MaxCopies() const override { return 9999; }
    bool SelectPaper(const QSizeF& pageMM) override;
    std::pair<QByteArray, QByteArray> PaperOption(const QSizeF& pageMM) const override;

private:
    QString name_;
    bool color_ = false;
    // The media name of the queue's paper that SelectPaper found, if any, and its size.
    QByteArray media_;
    QSizeF mediaMM_;
};

// The print target for the queue (empty name: the default queue).
std::unique_ptr<TPrintTarget> CreateCupsPrintTarget(const QString& printerName);
// Makes the label printer reach printer queues through the print system directly.
void RegisterCupsPrintTargets();
