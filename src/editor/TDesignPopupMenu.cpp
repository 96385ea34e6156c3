#include "editor/TDesignPopupMenu.h"

#include "document/TEinzelEtikett.h"

#include <QPointF>

TDesignPopupMenu::TDesignPopupMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("mnuPopUp"));
    items_[SizeAndPosition] = AddItem("mnuPopPosition", QStringLiteral("Größe und Position..."));
    items_[PenWidth] = AddItem("mnuPopPenWidth", QStringLiteral("Linienstärke..."));
    items_[PenColor] = AddItem("mnuPopPenColor", QStringLiteral("Linienfarbe..."));
    items_[Fill] = AddItem("mnuPopFill", QStringLiteral("Füllung..."));
    items_[EditText] = AddItem("mnuPopText", QStringLiteral("Text bearbeiten..."));
    items_[Font] = AddItem("mnuPopFont", QStringLiteral("Schriftart..."));
    items_[Alignment] = AddItem("mnuPopAlign", QStringLiteral("Ausrichtung..."));
    items_[Properties] = AddItem("mnuPopProperties", QStringLiteral("Eigenschaften..."));
    items_[Field] = AddItem("mnuPopField", QStringLiteral("Feld..."));
    items_[PictureEffects] = AddItem("mnuPopPictureEffects", QStringLiteral("Bildeffekte..."));
    addSeparator();
    items_[RotateRight] = AddItem("mnuPopRotateRight", QStringLiteral("90° im Uhrzeigersinn drehen"));
    items_[RotateLeft] = AddItem("mnuPopRotateLeft", QStringLiteral("90° gegen den Uhrzeigersinn drehen"));
    items_[Rotate180] = AddItem("mnuPopRotate180", QStringLiteral("180° drehen"));
    addSeparator();
    const struct {
        const char* name;
        const char* text;
    } rings[RingCommandCount] = {{"mnuPopCopyToRing", "In Ring kopieren"},
                                 {"mnuPopMoveToRing", "In Ring verschieben"},
                                 {"mnuPopCenterOnRing", "Auf Ring zentrieren"}};
    for (int c = 0; c < RingCommandCount; ++c) {
        QMenu* menu = addMenu(QString::fromUtf8(rings[c].text));
        menu->setObjectName(QString::fromLatin1(rings[c].name));
        ringMenus_[size_t(c)] = menu;
        for (int ring = 1; ring <= 3; ++ring) {
            QAction* action = menu->addAction(QStringLiteral("Ring %1").arg(ring));
            action->setParent(menu);
            action->setObjectName(QString::fromLatin1(rings[c].name) + QString::number(ring));
            rings_[size_t(c)][size_t(ring - 1)] = action;
        }
    }
    addSeparator();
    items_[ZoomWhole] = AddItem("mnuPopZoomWhole", QStringLiteral("Ganzes Etikett"));
    items_[ZoomWidth] = AddItem("mnuPopZoomWidth", QStringLiteral("Etikettenbreite"));
    items_[Zoom50] = AddItem("mnuPopZoom50", QStringLiteral("50 %"));
    items_[Zoom100] = AddItem("mnuPopZoom100", QStringLiteral("100 %"));
    items_[Zoom200] = AddItem("mnuPopZoom200", QStringLiteral("200 %"));
}

QAction* TDesignPopupMenu::AddItem(const char* name, const QString& text) {
    QAction* action = addAction(text);
    // Owned by the menu, so that the localizer finds it among the window's objects.
    action->setParent(this);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void TDesignPopupMenu::Prepare(const TEinzelEtikett* design, int mode) {
    for (QAction* action : items_)
        action->setVisible(true);
    for (QMenu* menu : ringMenus_)
        menu->menuAction()->setVisible(true);

    const bool figures = design && mode != ModeView && design->SelectedCount() > 0;
    const int count = figures ? design->SelectedCount() : 0;
    const auto show = [&](Item item, bool on) { items_[item]->setVisible(figures && on); };
    show(SizeAndPosition, count == 1);
    show(PenWidth, figures && design->HasPen());
    show(PenColor, figures && design->HasPen());
    show(Fill, figures && design->CanFill());
    show(EditText, count == 1 && design->CanEditText());
    show(Font, figures && design->HasFont());
    show(Alignment, figures && design->CanAlignText());
    show(Properties, figures && design->HasProperties());
    show(Field, count == 1 && design->SelectedOfKind(TFigure::KindFieldText) == 1);
    show(PictureEffects, figures && design->CanEditBitmap());
    show(RotateRight, true);
    show(RotateLeft, true);
    show(Rotate180, true);

    QPointF point;
    const bool rings = figures && design->RingReferencePoint(1, point);
    for (int c = 0; c < RingCommandCount; ++c) {
        ringMenus_[size_t(c)]->menuAction()->setVisible(rings);
        for (int ring = 1; ring <= 3; ++ring)
            rings_[size_t(c)][size_t(ring - 1)]->setVisible(rings && design->RingReferencePoint(ring, point));
    }
}
