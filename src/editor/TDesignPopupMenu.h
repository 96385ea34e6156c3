#pragma once

#include <QMenu>
#include <array>

class QAction;
class TEinzelEtikett;

// The design view's context menu (mnuPopUp): figure commands, rotation, the ring commands and a
// few zoom steps. Before it opens, Prepare shows what applies to the selection in the given mode.
class TDesignPopupMenu : public QMenu {
    Q_OBJECT
public:
    // Modes: 0 no figure under the mouse (zoom only), 1 a figure just selected, 2 the selection.
    enum Mode { ModeView = 0, ModeFigure = 1, ModeSelection = 2 };

    enum Item {
        SizeAndPosition,
        PenWidth,
        PenColor,
        Fill,
        EditText,
        Font,
        Alignment,
        Properties,
        Field,
        PictureEffects,
        RotateRight,
        RotateLeft,
        Rotate180,
        ZoomWhole,
        ZoomWidth,
        Zoom50,
        Zoom100,
        Zoom200,
        ItemCount
    };
    enum RingCommand { CopyToRing, MoveToRing, CenterOnRing, RingCommandCount };

    explicit TDesignPopupMenu(QWidget* parent = nullptr);

    QAction* Action(Item item) const { return items_[item]; }
    // Ring 1 to 3.
    QAction* RingAction(RingCommand command, int ring) const { return rings_[command][size_t(ring - 1)]; }
    QMenu* RingMenu(RingCommand command) const { return ringMenus_[command]; }

    // Shows every item, then hides what does not apply; without a design, as in mode 0.
    void Prepare(const TEinzelEtikett* design, int mode);

private:
    QAction* AddItem(const char* name, const QString& text);

    std::array<QAction*, ItemCount> items_{};
    std::array<QMenu*, RingCommandCount> ringMenus_{};
    std::array<std::array<QAction*, 3>, RingCommandCount> rings_{};
};
