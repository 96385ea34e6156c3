#pragma once

#include "document/TDesignHistory.h"
#include "document/TFeldListe.h"
#include "document/TSelectionAligner.h"
#include "document/TSuchTabelle.h"
#include "figures/FigureClasses.h"
#include "figures/IFigureDesign.h"
#include "figures/TFigure.h"
#include "figures/TFigureList.h"
#include "figures/TFigureStore.h"

#include <QCursor>
#include <QPointF>
#include <QString>
#include <Qt>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

enum class PictureEffect;
class TDataRecordSource;
class TDesignHost;
class TFigureStream;
class TMyMemIniFile;
class TRegionScaleCanvas;
class TScaleCanvas;

// A box in millimetres (left, top, right, bottom).
struct TMMBounds {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TMMBounds&) const = default;
};

// One design of a document: its name (the caption of its tab), its figures in drawing order
// (index 0 is drawn first, the last on top), the selection, its field list and its undo history.
// Every editing command that changes figures goes through the design: it records its undo step
// before it changes anything, keeps the selection and its statistics and reports the change.
//
// The design owns its figures in one store. Figures taken out by a command belong to the undo step
// that can bring them back (or to the history, when undo was suppressed). The history keeps and
// reverts the steps the design records; the aligner does the arithmetic of alignment.
class TEinzelEtikett : public IFigureDesign {
public:
    TEinzelEtikett() { figures_.SetDesign(this); }
    explicit TEinzelEtikett(QString name, TDesignHost* owner = nullptr) : owner_(owner), name_(std::move(name)) {
        figures_.SetDesign(this);
    }
    ~TEinzelEtikett() override;
    TEinzelEtikett(const TEinzelEtikett&) = delete;
    TEinzelEtikett& operator=(const TEinzelEtikett&) = delete;

    TDesignHost* Owner() const { return owner_; }
    void SetOwner(TDesignHost* owner) { owner_ = owner; }
    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    TFeldListe& Fields() { return fields_; }
    const TFeldListe& Fields() const { return fields_; }
    TSuchTabelle& Variables() { return variables_; }
    const TSuchTabelle& Variables() const { return variables_; }
    void SetDataMergeMode(bool on) { dataMerge_ = on; }
    // The figure registry: the abilities of the selected kinds, and the class the group command
    // creates its group from.
    void SetFigureClasses(std::span<const FigureClassInfo> classes) { classes_ = classes; }

    // Fired after every change of the selection.
    std::function<void()> OnSelectionChange;

    // --- figures and selection
    int FigureCount() const { return figures_.Count(); }
    TFigure* FigureAt(int index) const { return figures_.Items(index); }
    TFigure& Figure(int index) const { return *figures_.Items(index); }
    const TFigureList& Figures() const { return figures_.List(); }
    int IndexOf(const TFigure* figure) const { return figures_.IndexOf(figure); }
    // Records a creation step and puts the figure on top; with select it becomes the only
    // selected figure and the design is marked modified.
    TFigure& AddFigure(std::unique_ptr<TFigure> figure, bool select = false);

    int SelectedCount() const { return selection_.Count(); }
    TFigure* SelectedAt(int index) const { return selection_.Items(index); }
    const TFigureList& Selection() const { return selection_; }
    // 0 nothing, 1 one figure, 2 several.
    int SelectionState() const { return std::min(SelectedCount(), 2); }
    // Selected figures of a figure kind.
    int SelectedOfKind(int kind) const {
        return kind >= 0 && kind < TFigure::kKindCount ? kindCounts_[size_t(kind)] : 0;
    }

    void ClearSelection();
    void SelectFigure(int figureIndex);
    void DeselectAt(int selectionIndex);
    void ToggleFigure(int figureIndex);
    // Toggles every figure whose device bounds lie inside the rectangle.
    void SelectInRect(const TRect& rect);
    void SelectAll();
    void SelectNext();
    void SelectPrevious();
    void ShowTrackers(bool on);
    bool TrackersShown() const { return trackersShown_; }
    // The topmost figure hit at the device point, or -1; among the selected figures, newest
    // selected first (the result is the index in the figure list).
    int FigureAtPoint(const QPoint& point) const;
    int SelectedFigureAtPoint(const QPoint& point) const;
    // The cursor for the device point: a handle's, the move cursor over a figure, else the arrow.
    QCursor CursorAt(const QPoint& point) const;
    // Offers a mouse press to the trackers of the selected figures, newest selected first; the
    // tracker whose handle was hit has begun its drag and is returned, none when no handle was hit.
    TFigureTracker* TrackSelectedHandles(const QPoint& point, Qt::KeyboardModifiers modifiers);
    TRect SelectionDeviceBounds() const;
    TRect SelectionPaintBounds() const;
    // The union of the figures' bounds measured to 0.01 mm; all zero when there is nothing.
    TMMBounds SelectionBoundsMM() const;
    TMMBounds FiguresBoundsMM() const;

    // Which commands apply to the selection.
    bool HasPen() const;
    bool CanFill() const;
    bool HasFont() const;
    // The font of the selected texts for the format bar: the name and size they share, an empty
    // name or a size of 0 where they differ, and the styles all of them have. False, leaving all
    // three as they were, when no selected figure holds text.
    bool SelectionTextFont(QString& name, int& size, uint8_t& style) const;
    bool CanEditText() const;
    bool CanAlignText() const;
    bool HasProperties() const;
    bool CanEditBitmap() const;
    // Whether a selected figure's kind offers the ability (FigureAbility bits), by the registry.
    bool SelectionHas(unsigned ability) const;

    // --- drawing and output
    void DrawAll();
    void DrawTrackers();
    void DrawOutlines(TScaleCanvas& canvas);
    void DrawWireframe(TScaleCanvas& canvas);
    // Every (every selected) figure through the print wrapper, bottom to top; stops as soon as
    // aborted() says the print job was aborted.
    void PrintAll(TRegionScaleCanvas& canvas, const std::function<bool()>& aborted = {});
    void PrintSelected(TRegionScaleCanvas& canvas, const std::function<bool()>& aborted = {});
    void ExportSelected(TScaleCanvas& canvas);
    void WriteFigures(TFigureStream& stream) const;
    void WriteSelected(TFigureStream& stream) const;
    void ApplyDataRecord(const TDataRecordSource& record);
    // The labels of this print job on which a figure could not show its data value.
    int RefusedMergeValues() const;
    void StartPrintJob(bool preview);
    void EndPrintJob(bool preview);
    void BeginLabel();
    void EndLabel();
    // The geometry of the rich-text figures as sections "Fig0", "Fig1" ... and "FigCount" in "Template".
    void ExportTemplateGeometry(TMyMemIniFile& ini) const;

    // --- editing commands
    // The clipboard's figure data of the selection.
    QByteArray CopySelection() const;
    // Copy, then delete.
    QByteArray CutSelection();
    // Puts figures read from the clipboard on top (one creation step) and selects them.
    void PasteFigures(std::vector<std::unique_ptr<TFigure>> figures);
    void BringForward();
    void BringToFront();
    void SendBackward();
    void SendToBack();
    void DeleteSelection();
    void DuplicateSelection();
    // False (with a beep) when there is nothing to group or no group class.
    bool Group();
    bool Ungroup();
    void CenterSelectionOn(double x, double y);
    void MoveSelectionBy(double dx, double dy);
    void MoveSelectionByDevice(const QPoint& newPoint, const QPoint& oldPoint);
    void RotateSelectionBy(double degrees);
    void ResizeSelectionBy(double dw, double dh);
    // Switch bits for AlignSelection.
    using enum TSelectionAligner::Switch;
    void AlignSelection(int switches);

    // Property commands: true when a selected figure took the value; otherwise beep, no step.
    bool SetLineColor(uint32_t color);
    bool SetLineWidth(float width);
    bool SetLineStyle(uint8_t style);
    bool SetFillColor(uint32_t color);
    bool SetFillStyle(uint8_t style);
    bool SetFill(const TFillData& fill);
    bool SetFontName(const QString& name);
    bool SetFontSize(int size);
    bool SetFontStyle(uint8_t style, int extra);
    // One style of the selected texts on or off, their other styles kept.
    bool SetFontStyleBit(uint8_t bit, bool on);
    bool SetFontColor(uint32_t color);
    bool SetTextAlign(int horizontal, int vertical);
    // A dialog that changes the selection: records a property step under the caption, runs the
    // dialog with undo suppressed, and drops the step when the dialog returns false (cancelled).
    bool RunPropertyDialog(const QString& caption, const std::function<bool()>& dialog);

    // Rings of CD stock (page millimetres). The ring reference point n, false when the stock has
    // no such ring.
    bool RingReferencePoint(int ring, QPointF& point) const;
    // The ring whose reference point is nearest (ties to the higher number), 0 without rings.
    int NearestRingMM(double x, double y) const;
    int NearestRing(const QPoint& devicePoint) const;
    void MoveSelectionToRing(int ring);
    void CopySelectionToRing(int ring);

    // --- undo and redo
    bool RecordPropertyStep(const QString& caption) override;
    void RecordCreationStep(const QString& caption);
    void RecordOrderStep(const QString& caption);
    void RecordPictureStep(const QString& caption);
    // A picture correction on the single selected raster picture (CanEditBitmap): its dialog
    // gets a copy of the pixels; when confirmed, the picture step IDS_UNDOPICTURE is recorded, the
    // result applied and the figure repainted. False when cancelled or not possible.
    bool EditPictureEffect(PictureEffect effect);
    void DropLastStep() override;
    bool FindField(const QString& id, QString& name, QString& value) const override;
    QString FieldIdByName(const QString& name) const override;
    QString AddField(const QString& name, const QString& value) override;
    void SetFieldValue(const QString& id, const QString& value) override;
    QStringList FieldIds() const override { return fields_.Ids(); }
    QString ExpandVariables(const QString& text) const override { return variables_.Expand(text); }
    bool DataMergeMode() const override { return dataMerge_; }
    void MarkChanged() override { SetModified(); }
    QString LastStepName() const;
    QString NextRedoName() const;
    int UndoCount() const { return history_.UndoCount(); }
    int RedoCount() const { return history_.RedoCount(); }
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    void Undo();
    void Redo();
    // Empties both histories (after loading and saving).
    void ClearUndo();
    // The caption of the Edit menu's undo command: "Undo", or "Undo - " and the step's name.
    QString UndoMenuCaption() const;

    bool SuppressUndo() const { return history_.Suppressed(); }
    // Sets SuppressUndo for its life (released also when the operation fails).
    class SuppressUndoScope : public TDesignHistory::SuppressScope {
    public:
        explicit SuppressUndoScope(TEinzelEtikett& design) : SuppressScope(design.history_) {}
    };

    bool Modified() const { return modified_; }
    // The first change reports to the document window.
    void SetModified();
    void ClearModified() { modified_ = false; }

private:
    friend class TQDUndoItem;
    bool PushStep(std::unique_ptr<TQDUndoItem> step);
    bool RecordPropertyStepIf(const QString& caption);
    bool ApplyProperty(const QString& caption, const std::function<bool(TFigure&)>& set);
    void SelectionChanged();
    void Beep();
    TMMBounds BoundsMM(const TFigureList& figures) const;
    void FinishRevert(const std::unique_ptr<TQDUndoItem>& reverted);
    void Restack(std::vector<TFigure*> order);
    TFigure* FigureAtPointIn(const TFigureList& list, const QPoint& point) const;
    QSizeF ShownLabelSize() const;
    QString StockCode() const;

    TDesignHost* owner_ = nullptr;
    QString name_;
    TFigureStore figures_;
    TFigureList selection_;
    std::array<int, TFigure::kKindCount> kindCounts_{};
    bool trackersShown_ = false;
    bool modified_ = false;
    TFeldListe fields_;
    TSuchTabelle variables_;
    bool dataMerge_ = false;
    std::span<const FigureClassInfo> classes_ = FigureClassTable();
    TDesignHistory history_;
};
