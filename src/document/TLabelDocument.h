#pragma once

#include "document/TEinzelEtikett.h"
#include "document/TEtikett.h"
#include "figures/TFigureHost.h"

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

// A whole label file: the sheet definition, the designs and the stored data-source connection.
// The document window owns one; the command-line tool and tests use it without any window.
class TLabelDocument : public TFigureHost {
public:
    // A new document holds one empty design.
    TLabelDocument();

    TEtikett& Sheet() { return sheet_; }
    const TEtikett& Sheet() const { return sheet_; }

    int DesignCount() const { return int(designs_.size()); }
    TEinzelEtikett& Design(int index) const { return *designs_.at(size_t(index)); }
    TEinzelEtikett& AddDesign(const QString& name);
    // "Design n" with the smallest n >= 1 that no design carries yet.
    QString NewDesignName() const;
    // Drops every design (the loader starts from none).
    void ClearDesigns() { designs_.clear(); }

    // The data-source connector's settings, kept byte for byte; none when the document has no
    // connection configured.
    const std::optional<QByteArray>& DatasetConnection() const { return datasetConnection_; }
    void SetDatasetConnection(std::optional<QByteArray> bytes) { datasetConnection_ = std::move(bytes); }

private:
    TEtikett sheet_;
    std::vector<std::unique_ptr<TEinzelEtikett>> designs_;
    std::optional<QByteArray> datasetConnection_;
};
