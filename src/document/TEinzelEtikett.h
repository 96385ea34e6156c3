#pragma once

#include "document/TFeldListe.h"
#include "figures/TFigure.h"

#include <QString>
#include <memory>
#include <vector>

// One design of a document: its name (the caption of its tab), its figures in drawing order
// (the first is the bottom-most) and its field list.
class TEinzelEtikett {
public:
    TEinzelEtikett() = default;
    explicit TEinzelEtikett(QString name) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    int FigureCount() const { return int(figures_.size()); }
    TFigure& Figure(int index) const { return *figures_.at(size_t(index)); }
    // Appends a figure; the design owns it from now on.
    TFigure& AddFigure(std::unique_ptr<TFigure> figure);

    TFeldListe& Fields() { return fields_; }
    const TFeldListe& Fields() const { return fields_; }

private:
    QString name_;
    std::vector<std::unique_ptr<TFigure>> figures_;
    TFeldListe fields_;
};
