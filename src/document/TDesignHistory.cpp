/*
 * Keeps a design's undo and redo steps as two owned stacks and moves steps between them. Push puts
 * a step on the undo side and sets the redo side aside, so that DropLast can give it back when the
 * command changed nothing. Revert takes the newest step from one side, applies it to the design
 * and keeps the inverse it returns on the other side. Any revert or Clear forgets the set-aside
 * redo steps. Figures removed while undo is suppressed are held in a list until Clear.
 */
#include "document/TDesignHistory.h"

#include "base/TLocalizer.h"
#include "figures/TFigure.h"

TDesignHistory::~TDesignHistory() = default;

bool TDesignHistory::Push(std::unique_ptr<TQDUndoItem> step) {
    // While suppressed, the step is destroyed along with the argument, and both sides, including
    // redo, stay as they were.
    if (suppressed_) return false;
    // Kept aside in case the step is dropped unused.
    redoBeforeLastStep_ = std::move(redo_);
    redo_.clear();
    lastStepMayBeDropped_ = true;
    undo_.push_back(std::move(step));
    return true;
}

void TDesignHistory::ForgetRedoBeforeLastStep() {
    redoBeforeLastStep_.clear();
    lastStepMayBeDropped_ = false;
}

void TDesignHistory::DropLast() {
    if (undo_.empty()) return;
    undo_.pop_back();
    // The redo side comes back only if no revert or clear has run since the last Push. Otherwise
    // the current redo side stays.
    if (lastStepMayBeDropped_) redo_ = std::move(redoBeforeLastStep_);
    ForgetRedoBeforeLastStep();
}

std::unique_ptr<TQDUndoItem> TDesignHistory::Revert(Steps& from, Steps& to, TEinzelEtikett& design) {
    if (from.empty()) return nullptr;
    ForgetRedoBeforeLastStep();
    std::unique_ptr<TQDUndoItem> step = std::move(from.back());
    from.pop_back();
    // A step whose Revert gives no inverse leaves nothing on the other side, but it is still
    // returned to the caller.
    if (std::unique_ptr<TQDUndoItem> inverse = step->Revert(design)) to.push_back(std::move(inverse));
    return step;
}

std::unique_ptr<TQDUndoItem> TDesignHistory::Undo(TEinzelEtikett& design) {
    return Revert(undo_, redo_, design);
}

std::unique_ptr<TQDUndoItem> TDesignHistory::Redo(TEinzelEtikett& design) {
    return Revert(redo_, undo_, design);
}

void TDesignHistory::Clear() {
    discarded_.clear();
    ForgetRedoBeforeLastStep();
    redo_.clear();
    undo_.clear();
}

QString TDesignHistory::LastStepName() const {
    return undo_.empty() ? QString() : undo_.back()->Name();
}

QString TDesignHistory::NextRedoName() const {
    return redo_.empty() ? QString() : redo_.back()->Name();
}

QString TDesignHistory::UndoMenuCaption() const {
    const QString undo = LocText(QStringLiteral("IDS_MNURUECKGAENGIG"));
    return undo_.empty() ? undo : undo + QStringLiteral(" - ") + LastStepName();
}

void TDesignHistory::Discard(std::unique_ptr<TFigure> figure) {
    discarded_.push_back(std::move(figure));
}
