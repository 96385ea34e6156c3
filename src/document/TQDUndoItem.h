#pragma once

#include "figures/TQDUndoStream.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class TEinzelEtikett;
class TFigure;
class TFigureStore;

// One step of a design's undo history. Each kind keeps exactly what reverses one kind of change.
// Reverting a step returns the step that reverses the reversal, so every step can be redone, and
// undone again after that.
//
// The caption is a text key ("IDS_UNDODELETE") shown through the language tables, or a plain text.
class TQDUndoItem {
public:
    explicit TQDUndoItem(QString caption) : caption_(std::move(caption)) {}
    virtual ~TQDUndoItem() = default;
    TQDUndoItem(const TQDUndoItem&) = delete;
    TQDUndoItem& operator=(const TQDUndoItem&) = delete;

    const QString& Caption() const { return caption_; }
    // The caption as shown in the Edit menu.
    QString Name() const;
    // Undoes the step on the design; returns its inverse (none when nothing could be reverted).
    virtual std::unique_ptr<TQDUndoItem> Revert(TEinzelEtikett& design) = 0;
    // The stacking order step leaves the selection alone; all others end with the selection they made.
    virtual bool KeepsSelection() const { return false; }

protected:
    // The design's figure store, for inserting and taking figures without recording steps.
    static TFigureStore& Figures(TEinzelEtikett& design);
    static void InsertFigure(TEinzelEtikett& design, int index, std::unique_ptr<TFigure> figure);
    static std::unique_ptr<TFigure> TakeFigure(TEinzelEtikett& design, int index);
    static void RepaintView(TEinzelEtikett& design);

private:
    QString caption_;
};

// The saved states of the selected figures.
class TQDUndoPropertyItem : public TQDUndoItem {
public:
    struct Snapshot {
        TFigure* Figure;
        TQDUndoStream State;
    };
    using TQDUndoItem::TQDUndoItem;
    // One snapshot per figure, in the order given.
    void Add(TFigure* figure);
    int Count() const { return int(snapshots_.size()); }
    std::unique_ptr<TQDUndoItem> Revert(TEinzelEtikett& design) override;

private:
    std::vector<Snapshot> snapshots_;
};

// The number of figures before figures were added on top.
class TQDUndoCreateItem : public TQDUndoItem {
public:
    TQDUndoCreateItem(QString caption, int count) : TQDUndoItem(std::move(caption)), count_(count) {}
    int Count() const { return count_; }
    std::unique_ptr<TQDUndoItem> Revert(TEinzelEtikett& design) override;

private:
    int count_;
};

// The whole stacking order.
class TQDUndoSchichtenItem : public TQDUndoItem {
public:
    TQDUndoSchichtenItem(QString caption, std::vector<TFigure*> order)
        : TQDUndoItem(std::move(caption)), order_(std::move(order)) {}
    bool KeepsSelection() const override { return true; }
    std::unique_ptr<TQDUndoItem> Revert(TEinzelEtikett& design) override;

private:
    std::vector<TFigure*> order_;
};

// Figures taken out of the design with the index each had when it was taken out. The step owns
// them until it is reverted.
class TQDUndoDeleteItem : public TQDUndoItem {
public:
    using TQDUndoItem::TQDUndoItem;
    void Add(std::unique_ptr<TFigure> figure, int index);
    int Count() const { return int(entries_.size()); }
    std::unique_ptr<TQDUndoItem> Revert(TEinzelEtikett& design) override;

private:
    struct Entry {
        std::unique_ptr<TFigure> Figure;
        int Index;
    };
    std::vector<Entry> entries_;
};

// Figures to take out again (the redo of a deletion): the inverse of a reverted delete step.
class TUndoRemoveItem : public TQDUndoItem {
public:
    TUndoRemoveItem(QString caption, std::vector<TFigure*> figures)
        : TQDUndoItem(std::move(caption)), figures_(std::move(figures)) {}
    std::unique_ptr<TQDUndoItem> Revert(TEinzelEtikett& design) override;

private:
    std::vector<TFigure*> figures_;
};

// A group that replaced figures, and each grouped figure with its former index (ascending).
class TQDUndoSelectionToGroupItem : public TQDUndoItem {
public:
    struct Member {
        TFigure* Figure;
        int Index;
    };
    TQDUndoSelectionToGroupItem(QString caption, TFigure* group) : TQDUndoItem(std::move(caption)), group_(group) {}
    void Add(TFigure* figure, int index) { members_.push_back({figure, index}); }
    std::unique_ptr<TQDUndoItem> Revert(TEinzelEtikett& design) override;

private:
    TFigure* group_;
    std::vector<Member> members_;
};

// A dissolved group, its former index and its former members in their order. The step owns the
// emptied group object; the members belong to the design until the step regroups them.
class TQDUndoGroupToSelectionItem : public TQDUndoItem {
public:
    TQDUndoGroupToSelectionItem(QString caption, std::unique_ptr<TFigure> group, int index,
                                std::vector<TFigure*> members);
    std::unique_ptr<TQDUndoItem> Revert(TEinzelEtikett& design) override;

private:
    std::unique_ptr<TFigure> group_;
    int index_;
    std::vector<TFigure*> members_;
};

// The pixel data of a picture before an effect changed it.
class TQDUndoBitmapEffektItem : public TQDUndoItem {
public:
    TQDUndoBitmapEffektItem(QString caption, TFigure* picture, QByteArray pixels)
        : TQDUndoItem(std::move(caption)), picture_(picture), pixels_(std::move(pixels)) {}
    std::unique_ptr<TQDUndoItem> Revert(TEinzelEtikett& design) override;

private:
    TFigure* picture_;
    QByteArray pixels_;
};
