#pragma once

#include "document/TQDUndoItem.h"

#include <QString>
#include <memory>
#include <vector>

class TEinzelEtikett;
class TFigure;

// The undo and redo history of a design. The design records the steps, since it knows what a
// command is about to change; the history keeps them in order, reverts them, and can drop the
// newest again when its command changed nothing.
class TDesignHistory {
public:
    TDesignHistory() = default;
    ~TDesignHistory();
    TDesignHistory(const TDesignHistory&) = delete;
    TDesignHistory& operator=(const TDesignHistory&) = delete;

    // Keeps the step as the newest, or drops it and returns false while undo is suppressed. A new
    // step ends what could be redone.
    bool Push(std::unique_ptr<TQDUndoItem> step);
    // Forgets the newest step; when nothing happened since it was pushed, the redo history it
    // ended comes back.
    void DropLast();
    // Reverts the newest step of one side on the design and keeps its inverse on the other side.
    // Returns the spent step (the design finishes after it), none when there was nothing.
    std::unique_ptr<TQDUndoItem> Undo(TEinzelEtikett& design);
    std::unique_ptr<TQDUndoItem> Redo(TEinzelEtikett& design);
    // Empties both sides and frees the figures discarded while undo was suppressed.
    void Clear();

    int UndoCount() const { return int(undo_.size()); }
    int RedoCount() const { return int(redo_.size()); }
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    QString LastStepName() const;
    QString NextRedoName() const;
    // The caption of the Edit menu's undo command: "Undo", or "Undo - " and the step's name.
    QString UndoMenuCaption() const;

    bool Suppressed() const { return suppressed_; }
    // A figure taken out while undo was suppressed: older steps may still name it, so it lives as
    // long as they may.
    void Discard(std::unique_ptr<TFigure> figure);

    // Suppresses undo for its life (released also when the operation fails); scopes nest.
    class SuppressScope {
    public:
        explicit SuppressScope(TDesignHistory& history) : history_(history), previous_(history.suppressed_) {
            history.suppressed_ = true;
        }
        ~SuppressScope() { history_.suppressed_ = previous_; }
        SuppressScope(const SuppressScope&) = delete;
        SuppressScope& operator=(const SuppressScope&) = delete;

    private:
        TDesignHistory& history_;
        bool previous_;
    };

private:
    using Steps = std::vector<std::unique_ptr<TQDUndoItem>>;
    std::unique_ptr<TQDUndoItem> Revert(Steps& from, Steps& to, TEinzelEtikett& design);
    void ForgetRedoBeforeLastStep();

    Steps undo_;
    Steps redo_;
    // The redo history as it was before the newest step: a step that is dropped again (nothing
    // changed) gives it back.
    Steps redoBeforeLastStep_;
    bool lastStepMayBeDropped_ = false;
    bool suppressed_ = false;
    std::vector<std::unique_ptr<TFigure>> discarded_;
};
