#pragma once

#include <QPointF>
#include <QString>
#include <optional>

class QLabel;
class TEinzelEtikett;
class TMaster;

// The main window's status bar beside the hints on its left: permanent fields on the right with
// the mouse pointer's place on the label, the selection's place, size and angle, and the zoom.
// Lengths are millimetres with one decimal in the user's number format.
class TMasterStatusBar {
public:
    explicit TMasterStatusBar(TMaster& master);

    // The pointer in millimetres from the label's top left corner; none empties the field.
    void ShowPointer(const std::optional<QPointF>& millimetres);
    // The fields of the active view: its design's selection and its zoom (none: no document).
    void ShowView(const TEinzelEtikett* design, std::optional<float> zoom);

    // The fields' texts.
    QString PointerText(const QPointF& millimetres) const;
    // One figure: its box before turning (left, top, width, height) and its angle; several: the
    // box around them all; nothing selected: empty.
    QString SelectionText(const TEinzelEtikett& design) const;
    static QString ZoomText(float zoom);

private:
    TMaster& master_;
    QLabel* pointer_;
    QLabel* selection_;
    QLabel* zoom_;
};
