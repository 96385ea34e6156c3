/*
 * Holds the undoable steps a design records: a property change, a creation, a new stacking order,
 * a deletion, a grouping, an ungrouping and a picture effect. Each Revert applies the reverse
 * change to the design and returns a new item that reverses it again, so undo and redo swap items
 * back and forth; a null result means there is nothing to reverse. The base class reaches into the
 * design's figure store for its subclasses, and steps whose figures have left the design skip
 * those figures instead of failing.
 */
#include "document/TQDUndoItem.h"

#include "base/TLocalizer.h"
#include "document/TDesignHost.h"
#include "document/TEinzelEtikett.h"
#include "figures/IFigureGroup.h"

#include <algorithm>

QString TQDUndoItem::Name() const {
    // A caption beginning with "IDS_" is looked up as a localized text; any other caption is shown
    // as it stands.
    return caption_.startsWith(QLatin1String("IDS_")) ? LocText(caption_) : caption_;
}

TFigureStore& TQDUndoItem::Figures(TEinzelEtikett& design) {
    return design.figures_;
}

void TQDUndoItem::InsertFigure(TEinzelEtikett& design, int index, std::unique_ptr<TFigure> figure) {
    TFigureStore& figures = design.figures_;
    // The stored position is clamped, so position 7 in a design of five figures appends the figure
    // at position 5.
    figures.Insert(std::clamp(index, 0, figures.Count()), std::move(figure));
}

std::unique_ptr<TFigure> TQDUndoItem::TakeFigure(TEinzelEtikett& design, int index) {
    return design.figures_.Take(index);
}

void TQDUndoItem::RepaintView(TEinzelEtikett& design) {
    // Repaints a wide device rectangle, and only when the design has an owner.
    if (design.Owner()) design.Owner()->InvalidateDeviceRect(TRect(-32000, -32000, 32000, 32000));
}

// --- property

void TQDUndoPropertyItem::Add(TFigure* figure) {
    Snapshot snapshot{figure, {}};
    // The figure's present state goes into the snapshot, to be loaded back when the step is
    // reverted.
    figure->SaveState(snapshot.State);
    snapshots_.push_back(std::move(snapshot));
}

std::unique_ptr<TQDUndoItem> TQDUndoPropertyItem::Revert(TEinzelEtikett& design) {
    // The inverse records each figure's current state before the stored one is loaded, so it can
    // restore what this revert overwrites.
    auto inverse = std::make_unique<TQDUndoPropertyItem>(Caption());
    design.ClearSelection();
    for (Snapshot& snapshot : snapshots_) {
        const int index = design.IndexOf(snapshot.Figure);
        if (index < 0) continue; // the figure has left the design
        inverse->Add(snapshot.Figure);
        // The snapshot is read from its start each time, since a revert reads it through to the
        // end.
        snapshot.State.Rewind();
        // Invalidating before and after loading repaints both the figure's old and new bounds.
        snapshot.Figure->Invalidate();
        snapshot.Figure->LoadState(snapshot.State);
        design.SelectFigure(index);
        snapshot.Figure->Invalidate();
    }
    return inverse;
}

// --- creation

std::unique_ptr<TQDUndoItem> TQDUndoCreateItem::Revert(TEinzelEtikett& design) {
    // The figures are kept by the inverse step, so the creation can be redone.
    auto inverse = std::make_unique<TQDUndoDeleteItem>(Caption());
    design.ClearSelection();
    // Removes every figure at index count_ and above, the top one first, so the lower indices stay
    // valid while figures are taken.
    for (int i = design.FigureCount() - 1; i >= std::max(count_, 0); --i) {
        design.FigureAt(i)->Invalidate();
        inverse->Add(TakeFigure(design, i), i);
    }
    return inverse;
}

// --- stacking order

std::unique_ptr<TQDUndoItem> TQDUndoSchichtenItem::Revert(TEinzelEtikett& design) {
    TFigureStore& figures = Figures(design);
    std::vector<TFigure*> current(figures.begin(), figures.end());
    // The inverse records the present order before it is changed.
    auto inverse = std::make_unique<TQDUndoSchichtenItem>(Caption(), current);
    // Only figures that are in the design take part, and none is lost: anything the recorded
    // order does not name stays on top in its present order.
    std::vector<TFigure*> order;
    // With a recorded order A, B and a present order B, C, A, the result is A, B, C.
    for (TFigure* figure : order_)
        if (figures.IndexOf(figure) >= 0 && std::find(order.begin(), order.end(), figure) == order.end())
            order.push_back(figure);
    for (TFigure* figure : current)
        if (std::find(order.begin(), order.end(), figure) == order.end()) order.push_back(figure);
    figures.Reorder(order);
    RepaintView(design);
    return inverse;
}

// --- delete

void TQDUndoDeleteItem::Add(std::unique_ptr<TFigure> figure, int index) {
    entries_.push_back({std::move(figure), index});
}

std::unique_ptr<TQDUndoItem> TQDUndoDeleteItem::Revert(TEinzelEtikett& design) {
    design.ClearSelection();
    std::vector<TFigure*> restored;
    // Entries added from the highest index down are inserted lowest first here, so each stored
    // index is right once the figures below it are back.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        TFigure* figure = it->Figure.get();
        InsertFigure(design, it->Index, std::move(it->Figure));
        figure->Invalidate();
        design.SelectFigure(design.IndexOf(figure));
        restored.insert(restored.begin(), figure);
    }
    // The entries no longer own anything after their figures were moved into the design.
    entries_.clear();
    return std::make_unique<TUndoRemoveItem>(Caption(), std::move(restored));
}

std::unique_ptr<TQDUndoItem> TUndoRemoveItem::Revert(TEinzelEtikett& design) {
    auto inverse = std::make_unique<TQDUndoDeleteItem>(Caption());
    design.ClearSelection();
    for (TFigure* figure : figures_) {
        const int index = design.IndexOf(figure);
        if (index < 0) continue;
        figure->Invalidate();
        // Each figure's index is taken at the moment it is removed, so the inverse reinserts in
        // reverse and lands every figure back at its place.
        inverse->Add(TakeFigure(design, index), index);
    }
    return inverse;
}

// --- group and ungroup

std::unique_ptr<TQDUndoItem> TQDUndoSelectionToGroupItem::Revert(TEinzelEtikett& design) {
    design.ClearSelection();
    const int groupIndex = design.IndexOf(group_);
    // No inverse when the group is no longer in the design.
    if (groupIndex < 0) return nullptr;
    group_->Invalidate();
    std::unique_ptr<TFigure> group = TakeFigure(design, groupIndex);
    // The members go back to the design; the inverse step regroups them in the group's order.
    TFigureStore& held = group->AsGroup()->Members();
    // The group's member order is captured before any member is taken out.
    std::vector<TFigure*> order(held.begin(), held.end());
    for (const Member& member : members_) {
        std::unique_ptr<TFigure> figure = held.Take(member.Figure);
        if (!figure) continue;
        InsertFigure(design, member.Index, std::move(figure));
        member.Figure->Invalidate();
        design.SelectFigure(design.IndexOf(member.Figure));
    }
    members_.clear();
    // The inverse keeps the now empty group object, so regrouping reuses the same figure.
    return std::make_unique<TQDUndoGroupToSelectionItem>(Caption(), std::move(group), groupIndex, std::move(order));
}

TQDUndoGroupToSelectionItem::TQDUndoGroupToSelectionItem(QString caption, std::unique_ptr<TFigure> group, int index,
                                                         std::vector<TFigure*> members)
    : TQDUndoItem(std::move(caption)), group_(std::move(group)), index_(index), members_(std::move(members)) {}

std::unique_ptr<TQDUndoItem> TQDUndoGroupToSelectionItem::Revert(TEinzelEtikett& design) {
    design.ClearSelection();
    // Taken last member first; a member that has left the design meanwhile stays out of the group.
    std::vector<TQDUndoSelectionToGroupItem::Member> taken;
    std::vector<std::unique_ptr<TFigure>> regrouped;
    // With members A, B, C, they are taken as C, B, A and added back below as A, B, C, so the
    // group keeps its order.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
        const int index = design.IndexOf(*it);
        if (index < 0) continue;
        (*it)->Invalidate();
        regrouped.push_back(TakeFigure(design, index));
        taken.push_back({*it, index});
    }
    TFigureStore& held = group_->AsGroup()->Members();
    for (auto it = regrouped.rbegin(); it != regrouped.rend(); ++it)
        held.Add(std::move(*it));
    members_.clear();
    TFigure* group = group_.get();
    // The group goes back at its recorded index, clamped to the figures present.
    InsertFigure(design, index_, std::move(group_));
    group->Invalidate();
    design.SelectFigure(design.IndexOf(group));

    auto inverse = std::make_unique<TQDUndoSelectionToGroupItem>(Caption(), group);
    // Taken last member first, so the indices ascend when read backwards.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        inverse->Add(it->Figure, it->Index);
    return inverse;
}

// --- picture effect

std::unique_ptr<TQDUndoItem> TQDUndoBitmapEffektItem::Revert(TEinzelEtikett& design) {
    design.ClearSelection();
    // No inverse when the picture is no longer in the design.
    if (design.IndexOf(picture_) < 0) return nullptr;
    // The inverse holds the present pixels before the stored ones are loaded.
    auto inverse = std::make_unique<TQDUndoBitmapEffektItem>(Caption(), picture_, picture_->SavePixelData());
    picture_->LoadPixelData(pixels_);
    picture_->Invalidate();
    return inverse;
}
