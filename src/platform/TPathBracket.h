#pragma once

#include <QPainterPath>
#include <QPoint>
#include <optional>
#include <utility>

// The path bracket of a device context: between BeginPath and EndPath the drawing calls add their
// outlines to a path instead of drawing; after EndPath one stroke, fill or region call takes the
// path, and the bracket is over.
class TPathBracket {
public:
    void Begin() {
        path_ = QPainterPath();
        recording_ = true;
        done_ = false;
    }
    void End() {
        if (!recording_) return;
        recording_ = false;
        done_ = true;
    }
    void CloseFigure() {
        if (recording_) path_.closeSubpath();
    }
    void Abort() {
        recording_ = false;
        done_ = false;
        path_ = QPainterPath();
    }
    // Whether drawing calls go into the path.
    bool Recording() const { return recording_; }
    QPainterPath& Path() { return path_; }
    // While recording: a move, and a line from `from` that starts a new figure unless the path
    // already ends there. Both return whether they went into the path.
    bool MoveTo(QPoint to) {
        if (recording_) path_.moveTo(to);
        return recording_;
    }
    bool LineTo(QPoint from, QPoint to) {
        if (!recording_) return false;
        if (path_.elementCount() == 0 || path_.currentPosition() != QPointF(from)) path_.moveTo(from);
        path_.lineTo(to);
        return true;
    }
    // The finished path, which ends the bracket; none before EndPath.
    std::optional<QPainterPath> Take() {
        if (!done_) return std::nullopt;
        QPainterPath path = std::move(path_);
        Abort();
        return path;
    }

private:
    QPainterPath path_;
    bool recording_ = false;
    bool done_ = false;
};
