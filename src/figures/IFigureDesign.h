#pragma once

#include <QString>

// The design a figure belongs to, as far as the figure needs it: the undo history for changes the
// figure starts itself. The design (document layer) implements it.
class IFigureDesign {
public:
    virtual ~IFigureDesign() = default;
    // Records the state of the selected figures under a caption (a text key or a plain text);
    // false when no step was recorded (undo is suppressed).
    virtual bool RecordPropertyStep(const QString& caption) = 0;
    // Forgets the newest step without reverting it (a drag that was abandoned).
    virtual void DropLastStep() = 0;
};
