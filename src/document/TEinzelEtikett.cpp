/*
 * Holds one design's figure list, the current selection and its undo history, and carries out the
 * editor's commands on them. The selection holds pointers into the figure list, and per-kind
 * counts are kept beside it so that ability queries need no scan. A command usually records its
 * undo step before changing any figure, then calls SetModified, which tells the host only once.
 * Commands that add several figures record one step and then suppress undo, so their nested
 * AddFigure calls record nothing. The property setters drop their step again when no figure
 * accepted the change.
 */
#include "document/TEinzelEtikett.h"

#include "base/TMyMemIniFile.h"
#include "document/TDesignHost.h"
#include "document/TEtikett.h"
#include "document/TEtikettFiler.h"
#include "document/TQDUndoItem.h"
#include "figures/IFigureGroup.h"
#include "figures/TBild32.h"
#include "figures/TFigureGroup.h"
#include "figures/TFigureStream.h"
#include "platform/DIBImaging.h"
#include "render/TRegionScaleCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

TEinzelEtikett::~TEinzelEtikett() {
    // The steps before the figures: no step outlives a figure it names.
    history_.Clear();
}

TFigure& TEinzelEtikett::AddFigure(std::unique_ptr<TFigure> figure, bool select) {
    // The step receives the count before the add, which is the index the new figure takes at the
    // end of the list: with 3 figures it gets index 3.
    RecordCreationStep(QStringLiteral("IDS_UNDONEWELEMENT"));
    TFigure& added = figures_.Add(std::move(figure));
    // Without select, the document is not marked modified here, and the caller must call
    // SetModified itself.
    if (select) {
        ClearSelection();
        SelectFigure(figures_.Count() - 1);
        SetModified();
    }
    return added;
}

// --- selection

void TEinzelEtikett::SelectionChanged() {
    if (owner_) owner_->ToolStateChanged();
    if (OnSelectionChange) OnSelectionChange();
}

void TEinzelEtikett::Beep() {
    if (owner_) owner_->Beep();
}

void TEinzelEtikett::ClearSelection() {
    // Trackers are hidden first, while the selection still lists the figures whose trackers are
    // drawn.
    ShowTrackers(false);
    for (TFigure* figure : selection_)
        figure->Deselect();
    selection_.Clear();
    kindCounts_.fill(0);
    SelectionChanged();
}

void TEinzelEtikett::SelectFigure(int figureIndex) {
    TFigure* figure = figures_.Items(figureIndex);
    // A figure that is already selected is ignored, and no notification is sent.
    if (selection_.IndexOf(figure) >= 0) return;
    selection_.Add(figure);
    figure->SetSelected(true);
    // Only kinds below kKindCount are counted, so other kinds never affect the ability queries.
    if (figure->Kind() < TFigure::kKindCount) ++kindCounts_[figure->Kind()];
    SelectionChanged();
}

void TEinzelEtikett::DeselectAt(int selectionIndex) {
    TFigure* figure = selection_.Items(selectionIndex);
    figure->Deselect();
    if (figure->Kind() < TFigure::kKindCount) --kindCounts_[figure->Kind()];
    selection_.Delete(selectionIndex);
    // Resetting the flag when the selection empties makes a later ShowTrackers(false) a no-op.
    if (selection_.Count() == 0) trackersShown_ = false;
    SelectionChanged();
}

void TEinzelEtikett::ToggleFigure(int figureIndex) {
    const int selected = selection_.IndexOf(figures_.Items(figureIndex));
    if (selected >= 0)
        DeselectAt(selected);
    else
        SelectFigure(figureIndex);
}

void TEinzelEtikett::SelectInRect(const TRect& rect) {
    // Normalizing allows a rubber band dragged in any direction. Only figures fully inside it are
    // toggled, so selected figures inside it become deselected.
    const TRect area = rect.Normalized();
    for (int i = 0; i < figures_.Count(); ++i) {
        const TRect b = figures_.Items(i)->GetBounds();
        if (b.Left >= area.Left && b.Top >= area.Top && b.Right <= area.Right && b.Bottom <= area.Bottom)
            ToggleFigure(i);
    }
}

void TEinzelEtikett::SelectAll() {
    if (owner_) owner_->SelectArrowTool();
    ClearSelection();
    for (int i = 0; i < figures_.Count(); ++i)
        SelectFigure(i);
    ShowTrackers(true);
}

void TEinzelEtikett::SelectNext() {
    // The step starts from the lowest-stacked selected figure and wraps. With 5 figures and
    // indices 2 and 4 selected it selects 3, and with only 4 selected it selects 0. With nothing
    // selected, first stays at n and it selects 0.
    const int n = figures_.Count();
    if (n == 0) return;
    int first = n;
    for (TFigure* figure : selection_)
        first = std::min(first, figures_.IndexOf(figure));
    const int next = first == n ? 0 : (first + 1) % n;
    ClearSelection();
    SelectFigure(next);
    ShowTrackers(true);
}

void TEinzelEtikett::SelectPrevious() {
    const int n = figures_.Count();
    if (n == 0) return;
    int first = n;
    for (TFigure* figure : selection_)
        first = std::min(first, figures_.IndexOf(figure));
    // Adding n before the modulo keeps the result non-negative. With 5 figures and index 0
    // selected it gives (0+4)%5 = 4, and with nothing selected it gives the top figure, 4.
    const int previous = first == n ? n - 1 : (first + n - 1) % n;
    ClearSelection();
    SelectFigure(previous);
    ShowTrackers(true);
}

void TEinzelEtikett::ShowTrackers(bool on) {
    if (on) {
        // Showing trackers for an empty selection does nothing and leaves the flag unset.
        if (selection_.Count() == 0) return;
        for (TFigure* figure : selection_)
            figure->Select();
        trackersShown_ = true;
    } else {
        if (!trackersShown_) return;
        for (TFigure* figure : selection_)
            figure->Deselect();
        trackersShown_ = false;
    }
}

int TEinzelEtikett::FigureAtPoint(const QPoint& point) const {
    // The scan runs from the end because DrawAll paints in list order, so the figure found is the
    // topmost one under the point.
    for (int i = figures_.Count() - 1; i >= 0; --i)
        if (figures_.Items(i)->HitTest(point)) return i;
    return -1;
}

int TEinzelEtikett::SelectedFigureAtPoint(const QPoint& point) const {
    for (int i = selection_.Count() - 1; i >= 0; --i)
        if (selection_.Items(i)->HitTest(point)) return figures_.IndexOf(selection_.Items(i));
    return -1;
}

QCursor TEinzelEtikett::CursorAt(const QPoint& point) const {
    // The handles of selected figures take precedence, so a handle cursor wins over the move
    // cursor of any figure beneath it.
    for (int i = selection_.Count() - 1; i >= 0; --i)
        if (TFigureTracker* tracker = selection_.Items(i)->Tracker())
            if (auto cursor = tracker->CursorAt(point)) return *cursor;
    return QCursor(FigureAtPoint(point) >= 0 ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

TFigureTracker* TEinzelEtikett::TrackSelectedHandles(const QPoint& point, Qt::KeyboardModifiers modifiers) {
    for (int i = selection_.Count() - 1; i >= 0; --i)
        if (TFigureTracker* tracker = selection_.Items(i)->Tracker())
            if (tracker->Visible() && tracker->BeginDrag(point, modifiers)) return tracker;
    return nullptr;
}

TRect TEinzelEtikett::SelectionDeviceBounds() const {
    TRect r;
    for (TFigure* figure : selection_)
        r = r.United(figure->GetBounds());
    return r;
}

TRect TEinzelEtikett::SelectionPaintBounds() const {
    TRect r;
    for (TFigure* figure : selection_)
        r = r.United(figure->GetPaintRect());
    return r;
}

TMMBounds TEinzelEtikett::BoundsMM(const TFigureList& figures) const {
    // Bounds are measured on the shared measuring canvas, not the view, and the device corners are
    // converted back to millimetres. An empty union gives default bounds.
    TScaleCanvas& canvas = TFigure::MeasuringCanvas();
    TRect r;
    for (TFigure* figure : figures)
        r = r.United(figure->GetBoundsOn(canvas));
    if (r.IsEmpty()) return {};
    return {canvas.DevToX(r.Left), canvas.DevToY(r.Top), canvas.DevToX(r.Right), canvas.DevToY(r.Bottom)};
}

TMMBounds TEinzelEtikett::SelectionBoundsMM() const {
    return BoundsMM(selection_);
}

TMMBounds TEinzelEtikett::FiguresBoundsMM() const {
    return BoundsMM(figures_.List());
}

bool TEinzelEtikett::SelectionHas(unsigned ability) const {
    // True when some class row has the ability and at least one selected figure is of that row's
    // kind, taken from the per-kind counts.
    for (const FigureClassInfo& row : classes_)
        if ((row.abilities & ability) && SelectedOfKind(row.kind) > 0) return true;
    return false;
}

bool TEinzelEtikett::HasPen() const {
    return SelectionHas(AbilityPen);
}

bool TEinzelEtikett::CanFill() const {
    return SelectionHas(AbilityFill);
}

bool TEinzelEtikett::HasFont() const {
    return SelectionHas(AbilityFont);
}

bool TEinzelEtikett::SelectionTextFont(QString& name, int& size, uint8_t& style) const {
    bool found = false;
    for (const TFigure* figure : selection_) {
        QString figureName;
        int figureSize = 0;
        uint8_t figureStyle = 0;
        // Figures without a text font are skipped. If none has one, the result is false and the
        // outputs are left untouched.
        if (!figure->TextFont(figureName, figureSize, figureStyle)) continue;
        if (!found) {
            name = figureName;
            size = figureSize;
            style = figureStyle;
            found = true;
            continue;
        }
        // Values that differ between figures merge to "mixed": the name is cleared (compared
        // case-insensitively), the size becomes 0, and the style keeps only the bits common to
        // all, so bold|italic with bold gives bold.
        if (name.compare(figureName, Qt::CaseInsensitive) != 0) name.clear();
        if (size != figureSize) size = 0;
        style &= figureStyle;
    }
    return found;
}

bool TEinzelEtikett::CanEditText() const {
    return SelectionHas(AbilityEditText);
}

bool TEinzelEtikett::CanAlignText() const {
    return SelectionHas(AbilityAlignText);
}

bool TEinzelEtikett::HasProperties() const {
    // Some classes offer properties for many figures at once; the others only when exactly one
    // figure is selected.
    return SelectionHas(AbilityPropertiesForMany) || (SelectedCount() == 1 && SelectionHas(AbilityProperties));
}

bool TEinzelEtikett::CanEditBitmap() const {
    // Besides the class ability, the single selected figure must actually hold pixel data.
    return SelectedCount() == 1 && SelectionHas(AbilityEditBitmap) && selection_.Items(0)->HasPixelData();
}

// --- drawing and output

void TEinzelEtikett::DrawAll() {
    // Figures are drawn in list order, so later figures cover earlier ones.
    for (TFigure* figure : figures_)
        figure->Draw();
    // The last figure's area clip must not confine what the view draws next.
    TScaleCanvas* view = owner_ ? owner_->ViewCanvas() : nullptr;
    if (view && owner_->ClipToRingVisible() && owner_->ShowsAreaClipping()) view->Canvas()->SelectClipRegion(nullptr);
}

void TEinzelEtikett::DrawTrackers() {
    for (TFigure* figure : selection_)
        figure->DrawTracker();
}

void TEinzelEtikett::DrawOutlines(TScaleCanvas& canvas) {
    for (TFigure* figure : selection_)
        figure->DrawOutline(canvas);
}

void TEinzelEtikett::DrawWireframe(TScaleCanvas& canvas) {
    TPen pen = canvas.Pen();
    pen.Color = QColor(192, 192, 192);
    canvas.SetPen(pen);
    for (TFigure* figure : figures_)
        figure->DrawOutline(canvas);
    // The pen ends up black, whatever colour it had on entry.
    pen.Color = Qt::black;
    canvas.SetPen(pen);
}

void TEinzelEtikett::PrintAll(TRegionScaleCanvas& canvas, const std::function<bool()>& aborted) {
    // A copy: printing must not be disturbed by a figure list that changes under it.
    const TFigureList figures = figures_.List();
    for (TFigure* figure : figures) {
        // The abort check runs before each figure, and a null function never aborts.
        if (aborted && aborted()) return;
        TFigure::PrintFigure(*figure, canvas, this);
    }
}

void TEinzelEtikett::PrintSelected(TRegionScaleCanvas& canvas, const std::function<bool()>& aborted) {
    // The loop walks the figure list, not the selection, so selected figures print in stacking
    // order.
    for (TFigure* figure : figures_) {
        if (selection_.IndexOf(figure) < 0) continue;
        if (aborted && aborted()) return;
        TFigure::PrintFigure(*figure, canvas, this);
    }
}

void TEinzelEtikett::ExportSelected(TScaleCanvas& canvas) {
    for (TFigure* figure : selection_)
        figure->DrawToExport(canvas);
}

void TEinzelEtikett::WriteFigures(TFigureStream& stream) const {
    for (TFigure* figure : figures_)
        figure->WriteRecord(stream);
}

void TEinzelEtikett::WriteSelected(TFigureStream& stream) const {
    for (TFigure* figure : selection_)
        figure->WriteRecord(stream);
}

void TEinzelEtikett::ApplyDataRecord(const TDataRecordSource& record) {
    for (TFigure* figure : figures_)
        figure->ApplyDataRecord(record);
}

int TEinzelEtikett::RefusedMergeValues() const {
    int refused = 0;
    for (const TFigure* figure : figures_)
        refused += figure->RefusedMergeValues();
    return refused;
}

void TEinzelEtikett::StartPrintJob(bool preview) {
    for (TFigure* figure : figures_)
        figure->StartPrintJob(preview);
}

void TEinzelEtikett::EndPrintJob(bool preview) {
    for (TFigure* figure : figures_)
        figure->EndPrintJob(preview);
}

void TEinzelEtikett::BeginLabel() {
    for (TFigure* figure : figures_)
        figure->BeginLabel();
}

void TEinzelEtikett::EndLabel() {
    for (TFigure* figure : figures_)
        figure->EndLabel();
}

void TEinzelEtikett::ExportTemplateGeometry(TMyMemIniFile& ini) const {
    int count = 0;
    for (TFigure* figure : figures_) {
        // Only the two rich-text kinds are exported, numbered without gaps. A shape, then a rich
        // text, then a rotated rich text gives Fig0, Fig1 and FigCount 2.
        if (figure->Kind() != TFigure::KindRTFText && figure->Kind() != TFigure::KindRotateRTFText) continue;
        figure->ExportGeometry(ini, QStringLiteral("Fig") + QString::number(count));
        ++count;
    }
    ini.WriteInteger(QStringLiteral("Template"), QStringLiteral("FigCount"), count);
}

// --- editing commands

QByteArray TEinzelEtikett::CopySelection() const {
    std::vector<const TFigure*> figures(selection_.begin(), selection_.end());
    return TEtikettFiler::WriteClipboardData(figures);
}

QByteArray TEinzelEtikett::CutSelection() {
    // The data is taken before the delete. With an empty selection, the delete only beeps.
    QByteArray data = CopySelection();
    DeleteSelection();
    return data;
}

void TEinzelEtikett::PasteFigures(std::vector<std::unique_ptr<TFigure>> figures) {
    if (figures.empty()) return;
    // One creation step covers the whole paste and stores the index of the first pasted figure.
    // The suppressing scope then keeps each AddFigure from recording its own step.
    RecordCreationStep(QStringLiteral("IDS_UNDOPASTE"));
    SuppressUndoScope lock(*this);
    ClearSelection();
    for (auto& figure : figures) {
        AddFigure(std::move(figure));
        SelectFigure(figures_.Count() - 1);
    }
    ShowTrackers(true);
    SetModified();
}

void TEinzelEtikett::Restack(std::vector<TFigure*> order) {
    std::vector<TFigure*> before(figures_.begin(), figures_.end());
    // The order must hold as many entries as the list, because it is compared entry by entry with
    // the order before. Only figures whose position changed are repainted.
    figures_.Reorder(order);
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] != before[i]) order[i]->Repaint();
}

void TEinzelEtikett::BringForward() {
    RecordOrderStep(QStringLiteral("IDS_UNDOONEUP"));
    if (selection_.Count() == 0) return;
    SetModified();
    std::vector<TFigure*> order(figures_.begin(), figures_.end());
    // Walking down from the top, a selected figure directly below the top run joins it and stays;
    // any other selected figure swaps with the one above. For A B C D with B and D selected, D
    // stays and B swaps with C, giving A C B D. For A B C with A and B selected, the result is C A
    // B.
    int top = int(order.size()); // start of the selected run at the top that stays
    for (int i = int(order.size()) - 1; i >= 0; --i) {
        if (selection_.IndexOf(order[size_t(i)]) < 0) continue;
        if (i == top - 1)
            top = i;
        else
            std::swap(order[size_t(i)], order[size_t(i) + 1]);
    }
    Restack(std::move(order));
}

void TEinzelEtikett::SendBackward() {
    RecordOrderStep(QStringLiteral("IDS_UNDOONEDOWN"));
    if (selection_.Count() == 0) return;
    SetModified();
    std::vector<TFigure*> order(figures_.begin(), figures_.end());
    // This mirrors BringForward from the bottom. For A B C D with A and C selected, A stays and C
    // swaps with B, giving A C B D.
    int bottom = -1; // end of the selected run at the bottom that stays
    for (int i = 0; i < int(order.size()); ++i) {
        if (selection_.IndexOf(order[size_t(i)]) < 0) continue;
        if (i == bottom + 1)
            bottom = i;
        else
            std::swap(order[size_t(i)], order[size_t(i) - 1]);
    }
    Restack(std::move(order));
}

void TEinzelEtikett::BringToFront() {
    RecordOrderStep(QStringLiteral("IDS_UNDOTOFRONT"));
    if (selection_.Count() == 0) return;
    SetModified();
    std::vector<TFigure*> order(figures_.begin(), figures_.end());
    // The stable partition keeps the relative order inside both groups, and the unselected figures
    // go first, so A B C D with B selected becomes A C D B.
    std::stable_partition(order.begin(), order.end(), [this](TFigure* f) { return selection_.IndexOf(f) < 0; });
    Restack(std::move(order));
}

void TEinzelEtikett::SendToBack() {
    RecordOrderStep(QStringLiteral("IDS_UNDOTOBACK"));
    if (selection_.Count() == 0) return;
    SetModified();
    std::vector<TFigure*> order(figures_.begin(), figures_.end());
    // Selected figures go first, to the bottom, each group keeping its order.
    std::stable_partition(order.begin(), order.end(), [this](TFigure* f) { return selection_.IndexOf(f) >= 0; });
    Restack(std::move(order));
}

void TEinzelEtikett::DeleteSelection() {
    if (selection_.Count() == 0) {
        Beep();
        return;
    }
    auto step = std::make_unique<TQDUndoDeleteItem>(QStringLiteral("IDS_UNDODELETE"));
    TQDUndoDeleteItem* item = step.get();
    // Recording is false while undo is suppressed.
    const bool recording = PushStep(std::move(step));
    SetModified();
    ShowTrackers(false);
    for (TFigure* figure : selection_) {
        // Each index is read at the moment of removal, after earlier removals. Selected figures at
        // 1 and then 3 are stored as 1 and 2, which reinserting in reverse order restores.
        const int index = figures_.IndexOf(figure);
        if (index < 0) continue;
        figure->Invalidate();
        std::unique_ptr<TFigure> taken = figures_.Take(index);
        // Unrecorded figures go to the history's discard list rather than being freed, so older
        // steps that name them stay valid.
        if (recording)
            item->Add(std::move(taken), index);
        else
            history_.Discard(std::move(taken));
    }
    selection_.Clear();
    kindCounts_.fill(0);
    SelectionChanged();
}

void TEinzelEtikett::DuplicateSelection() {
    if (selection_.Count() == 0) return;
    RecordCreationStep(QStringLiteral("IDS_UNDODUPLICATE"));
    SuppressUndoScope lock(*this);
    const int first = figures_.Count();
    // Iteration runs over a copy, because adding figures may change the selection.
    const TFigureList originals = selection_;
    for (TFigure* figure : originals)
        if (std::unique_ptr<TFigure> clone = figure->Clone()) AddFigure(std::move(clone));
    ClearSelection();
    for (int i = first; i < figures_.Count(); ++i)
        SelectFigure(i);
    ShowTrackers(true);
    // The clones change the document like any new figure.
    SetModified();
    SelectionChanged();
}

bool TEinzelEtikett::Group() {
    if (selection_.Count() < 2) return false;
    const FigureClassInfo* info = FindFigureClass(classes_, TFigureGroup::kClassByte);
    // The group is created through the class table. When there is no such class, or the created
    // figure is not a group, the command beeps and records nothing.
    std::unique_ptr<TFigure> owned = info ? info->create(owner_) : nullptr;
    IFigureGroup* group = owned ? owned->AsGroup() : nullptr;
    if (!group) {
        Beep();
        return false;
    }
    TFigure* groupFigure = owned.get();
    auto step = std::make_unique<TQDUndoSelectionToGroupItem>(QStringLiteral("IDS_UNDOGROUP"), groupFigure);
    // The members are recorded only when Push will keep the step; a suppressed Push destroys it.
    TQDUndoSelectionToGroupItem* item = history_.Suppressed() ? nullptr : step.get();
    PushStep(std::move(step));

    const TMMBounds box = SelectionBoundsMM();
    groupFigure->SetCenterX((box.Left + box.Right) / 2);
    // The group takes the centre and size of the selection's bounds in millimetres.
    groupFigure->SetCenterY((box.Top + box.Bottom) / 2);
    groupFigure->SetWidth(box.Right - box.Left);
    groupFigure->SetHeight(box.Bottom - box.Top);
    bool freeRotation = true;
    int last = -1;
    std::vector<TFigure*> members;
    for (int i = 0; i < figures_.Count(); ++i) {
        TFigure* figure = figures_.Items(i);
        if (selection_.IndexOf(figure) < 0) continue;
        // Free rotation is turned off if any member is a Bild figure or a group that itself lacks
        // free rotation.
        if (figure->Kind() == TFigure::KindBild) freeRotation = false;
        if (IFigureGroup* inner = figure->AsGroup(); inner && !inner->FreeRotation()) freeRotation = false;
        members.push_back(figure);
        if (item) item->Add(figure, i);
        last = i;
    }
    group->SetFreeRotation(freeRotation);
    ClearSelection();
    // The group is inserted just above the topmost selected figure, and the members then move into
    // it in stacking order. From A B C D with B and D selected, it gives A B C D G and then A C G.
    figures_.Insert(last + 1, std::move(owned));
    for (TFigure* member : members)
        group->Members().Add(figures_.Take(member));
    SelectFigure(figures_.IndexOf(groupFigure));
    groupFigure->Invalidate();
    ShowTrackers(true);
    SetModified();
    return true;
}

bool TEinzelEtikett::Ungroup() {
    if (selection_.Count() != 1 || !selection_.Items(0)->AsGroup()) return false;
    TFigure* groupFigure = selection_.Items(0);
    TFigureStore& held = groupFigure->AsGroup()->Members();
    const int index = figures_.IndexOf(groupFigure);
    ClearSelection();
    const std::vector<TFigure*> members(held.begin(), held.end());
    for (int i = 0; i < int(members.size()); ++i) {
        // The members go in right after the group, in their order, and are selected. Taking the
        // group out afterwards leaves them in its place: A G C with G holding X Y becomes A X Y C.
        figures_.Insert(index + 1 + i, held.Take(members[size_t(i)]));
        SelectFigure(index + 1 + i);
    }
    std::unique_ptr<TFigure> group = figures_.Take(groupFigure);
    // The step keeps the emptied group, its index and the member list.
    if (history_.Suppressed())
        history_.Discard(std::move(group)); // emptied, but older steps may still name it
    else
        PushStep(std::make_unique<TQDUndoGroupToSelectionItem>(QStringLiteral("IDS_UNDOUNGROUP"), std::move(group),
                                                               index, members));
    SetModified();
    ShowTrackers(true);
    SelectionChanged();
    return true;
}

void TEinzelEtikett::CenterSelectionOn(double x, double y) {
    if (selection_.Count() == 0) return;
    ShowTrackers(false);
    RecordPropertyStep(QStringLiteral("IDS_UNDOPOSITION"));
    for (TFigure* figure : selection_) {
        // Repainting before and after the change invalidates both the old and the new area. Every
        // selected figure gets the same centre.
        figure->Repaint();
        figure->SetCenterX(x);
        figure->SetCenterY(y);
        figure->Repaint();
    }
    ShowTrackers(true);
    SetModified();
}

void TEinzelEtikett::MoveSelectionBy(double dx, double dy) {
    if (selection_.Count() == 0) return;
    ShowTrackers(false);
    RecordPropertyStep(QStringLiteral("IDS_UNDOPOSITION"));
    for (TFigure* figure : selection_)
        figure->MoveBy(dx, dy);
    ShowTrackers(true);
    SetModified();
}

void TEinzelEtikett::MoveSelectionByDevice(const QPoint& newPoint, const QPoint& oldPoint) {
    // Unlike the other moves, trackers are left as they are here.
    if (selection_.Count() == 0) return;
    RecordPropertyStep(QStringLiteral("IDS_UNDOPOSITION"));
    for (TFigure* figure : selection_)
        figure->MoveByDevice(newPoint, oldPoint);
    SetModified();
}

void TEinzelEtikett::RotateSelectionBy(double degrees) {
    if (selection_.Count() == 0) return;
    ShowTrackers(false);
    RecordPropertyStep(QStringLiteral("IDS_UNDOANGLE"));
    for (TFigure* figure : selection_)
        figure->RotateBy(degrees);
    ShowTrackers(true);
    SetModified();
}

void TEinzelEtikett::ResizeSelectionBy(double dw, double dh) {
    if (selection_.Count() == 0) return;
    ShowTrackers(false);
    RecordPropertyStep(QStringLiteral("IDS_UNDOSIZE"));
    for (TFigure* figure : selection_)
        figure->ResizeBy(dw, dh);
    ShowTrackers(true);
    SetModified();
}

QSizeF TEinzelEtikett::ShownLabelSize() const {
    const TEtikett* sheet = owner_ ? owner_->DesignSheet() : nullptr;
    return sheet ? sheet->ShownLabelSize() : QSizeF();
}

void TEinzelEtikett::AlignSelection(int switches) {
    if (selection_.Count() == 0) return;
    ShowTrackers(false);
    RecordPropertyStep(QStringLiteral("IDS_UNDOPOSITION"));
    for (TFigure* figure : selection_)
        figure->Repaint();
    // The shown label size is empty when there is no host sheet.
    TSelectionAligner(selection_, ShownLabelSize()).Apply(switches);
    for (TFigure* figure : selection_)
        figure->Repaint();
    ShowTrackers(true);
    SetModified();
}

bool TEinzelEtikett::ApplyProperty(const QString& caption, const std::function<bool(TFigure&)>& set) {
    // A step is recorded only with a non-empty selection and undo not suppressed.
    const bool recorded = selection_.Count() > 0 && RecordPropertyStepIf(caption);
    bool accepted = false;
    for (TFigure* figure : selection_)
        accepted = set(*figure) || accepted;
    if (accepted) {
        SetModified();
        return true;
    }
    Beep();
    // When no figure accepted, including with an empty selection, the step is dropped, which gives
    // back the redo side it ended.
    if (recorded) DropLastStep();
    return false;
}

bool TEinzelEtikett::SetLineColor(uint32_t color) {
    return ApplyProperty(QStringLiteral("IDS_UNDOPENCOLOR"), [color](TFigure& f) { return f.SetLineColor(color); });
}

bool TEinzelEtikett::SetLineWidth(float width) {
    return ApplyProperty(QStringLiteral("IDS_UNDOPENWIDTH"), [width](TFigure& f) { return f.SetLineWidth(width); });
}

bool TEinzelEtikett::SetLineStyle(uint8_t style) {
    return ApplyProperty(QStringLiteral("IDS_UNDOPENSTYLE"), [style](TFigure& f) { return f.SetLineStyle(style); });
}

bool TEinzelEtikett::SetFillColor(uint32_t color) {
    return ApplyProperty(QStringLiteral("IDS_UNDOFILLCOLOR"), [color](TFigure& f) { return f.SetFillColor(color); });
}

bool TEinzelEtikett::SetFillStyle(uint8_t style) {
    return ApplyProperty(QStringLiteral("IDS_UNDOFILLSTYLE"), [style](TFigure& f) { return f.SetFillStyle(style); });
}

bool TEinzelEtikett::SetFill(const TFillData& fill) {
    return ApplyProperty(QStringLiteral("IDS_UNDOFILL"), [&fill](TFigure& f) { return f.SetFill(fill); });
}

bool TEinzelEtikett::SetFontName(const QString& name) {
    return ApplyProperty(QStringLiteral("IDS_UNDOFONTNAME"), [&name](TFigure& f) { return f.SetFontName(name); });
}

bool TEinzelEtikett::SetFontSize(int size) {
    return ApplyProperty(QStringLiteral("IDS_UNDOFONTSIZE"), [size](TFigure& f) { return f.SetFontSize(size); });
}

bool TEinzelEtikett::SetFontStyle(uint8_t style, int extra) {
    return ApplyProperty(QStringLiteral("IDS_UNDOFONTSTYLE"),
                         [style, extra](TFigure& f) { return f.SetFontStyle(style, extra); });
}

bool TEinzelEtikett::SetFontStyleBit(uint8_t bit, bool on) {
    return ApplyProperty(QStringLiteral("IDS_UNDOFONTSTYLE"), [bit, on](TFigure& f) { return f.SetFontStyleBit(bit, on); });
}

bool TEinzelEtikett::SetFontColor(uint32_t color) {
    return ApplyProperty(QStringLiteral("IDS_UNDOFONTCOLOR"), [color](TFigure& f) { return f.SetFontColor(color); });
}

bool TEinzelEtikett::SetTextAlign(int horizontal, int vertical) {
    return ApplyProperty(QStringLiteral("IDS_UNDOTEXTALIGN"),
                         [horizontal, vertical](TFigure& f) { return f.SetTextAlign(horizontal, vertical); });
}

bool TEinzelEtikett::RunPropertyDialog(const QString& caption, const std::function<bool()>& dialog) {
    // The step is recorded before the dialog. The dialog then runs with undo suppressed, so its
    // own changes push nothing, and a cancel drops the step.
    const bool recorded = RecordPropertyStepIf(caption);
    bool confirmed;
    {
        SuppressUndoScope lock(*this);
        confirmed = dialog();
    }
    if (!confirmed) {
        if (recorded) DropLastStep();
        return false;
    }
    SetModified();
    return true;
}

// --- rings

QString TEinzelEtikett::StockCode() const {
    const TEtikett* sheet = owner_ ? owner_->DesignSheet() : nullptr;
    if (!sheet) return {};
    // The stock is looked up by the sheet's background kind, article number and name. The result
    // is empty without a host sheet or a match.
    const StockKind* stock = FindRingStock({sheet->BackgroundKind(), sheet->ArticleNumber(), sheet->Name()});
    return stock ? QString::fromLatin1(stock->code) : QString();
}

bool TEinzelEtikett::RingReferencePoint(int ring, QPointF& point) const {
    const StockKind* stock = FindStockKind(StockCode());
    if (!stock) return false;
    // This is reached only after StockCode found a stock, which requires owner_ and a sheet. The
    // point depends on whether the sheet is shown turned.
    const std::optional<QPointF> p = StockRingPoint(*stock, ring, owner_->DesignSheet()->ShowTurned());
    if (p) point = *p;
    return p.has_value();
}

int TEinzelEtikett::NearestRingMM(double x, double y) const {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    // Rings 1 to 3 are tried, and the result is 0 when none has a point. Because of <=, ties go to
    // the higher ring: distances 5, 5 and none give ring 2.
    for (int ring = 1; ring <= 3; ++ring) {
        QPointF p;
        if (!RingReferencePoint(ring, p)) continue;
        const double d = std::hypot(p.x() - x, p.y() - y);
        if (d <= bestDistance) {
            best = ring;
            bestDistance = d;
        }
    }
    return best;
}

int TEinzelEtikett::NearestRing(const QPoint& devicePoint) const {
    TScaleCanvas* view = owner_ ? owner_->ViewCanvas() : nullptr;
    // Without a view canvas, 0 means no ring.
    if (!view) return 0;
    return NearestRingMM(view->DevToX(devicePoint.x()), view->DevToY(devicePoint.y()));
}

void TEinzelEtikett::MoveSelectionToRing(int ring) {
    if (selection_.Count() == 0) return;
    QPointF target;
    if (!RingReferencePoint(ring, target)) return;
    int current;
    // The current ring is taken from the centre of the selection, in device coordinates when a
    // view exists and in millimetres otherwise.
    if (owner_ && owner_->ViewCanvas()) {
        const TRect b = SelectionDeviceBounds();
        current = NearestRing(QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
    } else {
        const TMMBounds b = SelectionBoundsMM();
        current = NearestRingMM((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    }
    QPointF from;
    if (current == ring || !RingReferencePoint(current, from)) return;
    // The selection moves by the offset between the two ring points, so its layout relative to the
    // ring is kept. It stays put when it is already at the target or the current ring has no
    // point.
    MoveSelectionBy(target.x() - from.x(), target.y() - from.y());
}

void TEinzelEtikett::CopySelectionToRing(int ring) {
    // DuplicateSelection leaves the clones selected, so only the clones move and the originals
    // stay.
    DuplicateSelection();
    MoveSelectionToRing(ring);
}

// --- undo and redo

void TEinzelEtikett::SetModified() {
    // The host hears only about the first change, while modified_ is set.
    if (modified_) return;
    modified_ = true;
    if (owner_) owner_->DocumentChanged();
}

bool TEinzelEtikett::PushStep(std::unique_ptr<TQDUndoItem> step) {
    return history_.Push(std::move(step));
}

bool TEinzelEtikett::RecordPropertyStepIf(const QString& caption) {
    if (history_.Suppressed()) return false;
    auto step = std::make_unique<TQDUndoPropertyItem>(caption);
    // The step lists every selected figure, so one undo restores all of them.
    for (TFigure* figure : selection_)
        step->Add(figure);
    return PushStep(std::move(step));
}

bool TEinzelEtikett::RecordPropertyStep(const QString& caption) {
    return RecordPropertyStepIf(caption);
}

void TEinzelEtikett::RecordCreationStep(const QString& caption) {
    if (history_.Suppressed()) return;
    // The step stores the index the next appended figure will take.
    PushStep(std::make_unique<TQDUndoCreateItem>(caption, figures_.Count()));
}

void TEinzelEtikett::RecordOrderStep(const QString& caption) {
    if (history_.Suppressed()) return;
    // The step stores the full stacking order before the change.
    PushStep(std::make_unique<TQDUndoSchichtenItem>(caption, std::vector<TFigure*>(figures_.begin(), figures_.end())));
}

void TEinzelEtikett::RecordPictureStep(const QString& caption) {
    if (history_.Suppressed() || selection_.Count() == 0) return;
    TFigure* picture = selection_.Items(0);
    // Only the first selected figure is considered, and only when it is a Bild32 holding pixel
    // data; its pixels are saved into the step.
    if (picture->Kind() != TFigure::KindBild32 || !picture->HasPixelData()) return;
    PushStep(std::make_unique<TQDUndoBitmapEffektItem>(caption, picture, picture->SavePixelData()));
}

bool TEinzelEtikett::EditPictureEffect(PictureEffect effect) {
    if (!CanEditBitmap()) return false;
    auto* picture = dynamic_cast<TBild32*>(selection_.Items(0));
    IPictureEffectDialogs* dialogs = PictureEffectDialogs();
    if (!picture || !dialogs) return false;
    // The dialog edits a copy of the full image. A rejected or empty result leaves the picture
    // unchanged and records nothing.
    TPackedDIB pixels = CopyHandle(picture->Raster().FullDIB());
    if (!dialogs->EditPicture(effect, pixels) || pixels.IsEmpty()) return false;
    // The step is recorded after the dialog but before the result is applied, so it holds the old
    // pixels.
    RecordPictureStep(QStringLiteral("IDS_UNDOPICTURE"));
    picture->ApplyEffectResult(pixels);
    SetModified();
    return true;
}

void TEinzelEtikett::DropLastStep() {
    history_.DropLast();
}

QString TEinzelEtikett::LastStepName() const {
    return history_.LastStepName();
}

QString TEinzelEtikett::NextRedoName() const {
    return history_.NextRedoName();
}

void TEinzelEtikett::FinishRevert(const std::unique_ptr<TQDUndoItem>& reverted) {
    // Nothing is done when there was no step to revert. The trackers are shown again unless the
    // step keeps the selection as it is.
    if (!reverted) return;
    if (!reverted->KeepsSelection()) ShowTrackers(true);
    if (owner_) owner_->ToolStateChanged();
}

void TEinzelEtikett::Undo() {
    FinishRevert(history_.Undo(*this));
}

void TEinzelEtikett::Redo() {
    FinishRevert(history_.Redo(*this));
}

void TEinzelEtikett::ClearUndo() {
    history_.Clear();
}

QString TEinzelEtikett::UndoMenuCaption() const {
    return history_.UndoMenuCaption();
}

bool TEinzelEtikett::FindField(const QString& id, QString& name, QString& value) const {
    // For an unknown id, name and value are left untouched.
    if (fields_.IndexOfId(id) < 0) return false;
    name = fields_.NameOf(id);
    value = fields_.ValueOf(id);
    return true;
}

QString TEinzelEtikett::FieldIdByName(const QString& name) const {
    // The position of the name in Names is used to index Ids, so the two lists run in parallel.
    // The match is exact.
    const int i = int(fields_.Names().indexOf(name));
    return i < 0 ? QString() : fields_.Ids().at(i);
}

QString TEinzelEtikett::AddField(const QString& name, const QString& value) {
    return fields_.AddField(name, value);
}

void TEinzelEtikett::SetFieldValue(const QString& id, const QString& value) {
    // Nothing is invalidated unless SetValue succeeds. Groups are invalidated whole, since they
    // may hold field texts.
    if (!fields_.SetValue(id, value)) return;
    for (TFigure* figure : figures_)
        if (figure->Kind() == TFigure::KindFieldText || figure->AsGroup()) figure->Invalidate();
}
