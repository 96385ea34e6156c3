#pragma once

#include "document/TDesignHost.h"
#include "document/TEinzelEtikett.h"
#include "document/TEtikett.h"

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

// A whole label file: the sheet definition, the designs and the stored data-source connection.
// The document window owns one; the command-line tool and tests use it without any window, and
// then it is also the host of its designs and figures: no view to repaint, area clipping taken
// from its sheet.
class TLabelDocument : public TDesignHost {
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
    // Frees the design at the index; the current index stays within the designs left.
    void RemoveDesign(int index);
    // Moves the design at from to the position to (both valid indices).
    void MoveDesign(int from, int to);
    // Drops every design (the loader starts from none).
    void ClearDesigns() {
        designs_.clear();
        current_ = 0;
    }
    // The design being edited (the undo history figures record into).
    int CurrentDesignIndex() const { return current_; }
    void SetCurrentDesignIndex(int index) { current_ = index; }

    // Whether printing clips figures to the areas of ring stock (the clip-to-ring command).
    bool ClipToRing() const { return clipToRing_; }
    void SetClipToRing(bool on) { clipToRing_ = on; }

    // Host of designs and figures without a window.
    const TEtikett* DesignSheet() const override { return &sheet_; }
    IFigureDesign* CurrentDesign() const override;
    std::vector<TRegion> AreaClipRegions(const TScaleCanvas& canvas) const override;
    bool ClipToRingVisible() const override { return sheet_.Areas().HasClipRegions(); }
    bool ClipToRingChecked() const override { return clipToRing_; }

    // The data-source connector's settings, kept byte for byte; none when the document has no
    // connection configured.
    const std::optional<QByteArray>& DatasetConnection() const { return datasetConnection_; }
    void SetDatasetConnection(std::optional<QByteArray> bytes) { datasetConnection_ = std::move(bytes); }

private:
    TEtikett sheet_;
    std::vector<std::unique_ptr<TEinzelEtikett>> designs_;
    std::optional<QByteArray> datasetConnection_;
    int current_ = 0;
    bool clipToRing_ = true;
};
