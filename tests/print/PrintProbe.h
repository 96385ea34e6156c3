#pragma once

#include "document/TLabelDocument.h"
#include "figures/IFigureDesign.h"
#include "figures/TFigure.h"
#include "platform/TCanvas.h"
#include "render/TRegionScaleCanvas.h"

#include <QString>
#include <memory>
#include <vector>

// What a probe figure saw when it printed.
struct ProbePrint {
    QString design;
    QString text;  // "{lfdNr}/{GesNr}/{Other}" expanded by the design
    QPoint origin; // device point of label (0, 0)
    double centerX = 0, centerY = 0, angle = 0;
    bool turned = false;
};

// A figure that logs every print and its job hooks, and fills its box black.
class ProbeFigure : public TFigure {
public:
    ProbeFigure(TFigureHost* host, std::vector<ProbePrint>* log, QString name)
        : TFigure(host), log_(log), name_(std::move(name)) {}
    const char* ClassName() const override { return "ProbeFigure"; }
    uint8_t ClassByte() const override { return 2; }
    void Print(TRegionScaleCanvas& canvas, IFigureDesign* design) override {
        if (!MayPrint(canvas)) return;
        log_->push_back(ProbePrint{name_, design->ExpandVariables(QStringLiteral("{lfdNr}/{GesNr}/{Other}")),
                                   canvas.PointToDev(0, 0), CenterX(), CenterY(), Angle(), canvas.Turned()});
        canvas.SetPen(TPen{Qt::black});
        canvas.SetBrush(TBrush{Qt::black});
        canvas.FillRect(CenterX() - Width() / 2, CenterY() - Height() / 2, CenterX() + Width() / 2,
                        CenterY() + Height() / 2);
    }
    void StartPrintJob(bool preview) override { hooks << (preview ? "start(preview)" : "start"); }
    void EndPrintJob(bool preview) override { hooks << (preview ? "end(preview)" : "end"); }
    void BeginLabel() override { ++begun; }
    void EndLabel() override { ++ended; }

    QStringList hooks;
    int begun = 0, ended = 0;

private:
    std::vector<ProbePrint>* log_;
    QString name_;
};

// A document with a sheet of the given grid (labels 60 x 30 mm, gaps 2.5 and 1.5 mm, margins 10
// and 15 mm, A4) and designs "A", "B", ... each holding one probe of 10 x 4 mm at (20, 8).
struct ProbeDocument {
    explicit ProbeDocument(int countX, int countY, int designs) {
        TEtikett& s = doc.Sheet();
        s.SetCountX(countX);
        s.SetCountY(countY);
        s.SetLabelWidth(60);
        s.SetLabelHeight(30);
        s.SetGapX(2.5f);
        s.SetGapY(1.5f);
        s.SetMarginLeft(10);
        s.SetMarginTop(15);
        s.SetPageWidth(210);
        s.SetPageHeight(297);
        while (doc.DesignCount() < designs)
            doc.AddDesign(QString());
        while (doc.DesignCount() > designs)
            doc.RemoveDesign(doc.DesignCount() - 1);
        for (int i = 0; i < designs; ++i) {
            const QString name(QChar(u'A' + i));
            doc.Design(i).SetName(name);
            auto probe = std::make_unique<ProbeFigure>(&doc, &log, name);
            probe->SetCenterX(20);
            probe->SetCenterY(8);
            probe->SetWidth(10);
            probe->SetHeight(4);
            probes.push_back(probe.get());
            doc.Design(i).AddFigure(std::move(probe));
        }
    }
    QString Designs() const {
        QString s;
        for (const ProbePrint& p : log)
            s += p.design;
        return s;
    }

    std::vector<ProbePrint> log;
    std::vector<ProbeFigure*> probes;
    TLabelDocument doc;
};
