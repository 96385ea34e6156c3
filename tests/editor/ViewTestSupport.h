/*
 * Gives editor tests a shown design view and a host that plays the document window. TestViewHost
 * is both the label document and the view's host. It passes the figures' window calls on to the
 * view in its view field, or falls back to the document's own answers while that is null. It
 * counts or records each request the view makes in public fields that tests read afterwards.
 * DesignViewTest builds the host and then the view, links them in SetUp, sizes the sheet and shows
 * the view. Its helpers send mouse and key events and add figures given in millimetres.
 */
#pragma once

#include "base/TLocalizer.h"
#include "controls/TLWLineal.h"
#include "controls/TMMWindow.h"
#include "document/TLabelDocument.h"
#include "editor/IDesignViewHost.h"
#include "editor/TDesignView.h"
#include "figures/SnapService.h"
#include "figures/TRechteck.h"
#include "render/TScaleCanvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

// A document window in miniature: the document forwards its figures' window to the view, and the
// view's requests are recorded.
class TestViewHost : public TLabelDocument, public IDesignViewHost {
public:
    // Set by the fixture once the view exists; while it is null the forwarding calls below answer
    // as a host without a view, and the getters fall back to the document.
    TDesignView* view = nullptr;

    // --- the figures' window
    TScaleCanvas* ViewCanvas() const override { return view ? view->ViewCanvas() : nullptr; }
    void InvalidateDeviceRect(const TRect& rect) override {
        if (view) view->InvalidateDeviceRect(rect);
    }
    TRect RepaintRect() const override { return view ? view->RepaintRect() : TLabelDocument::RepaintRect(); }
    std::vector<TRegion> AreaClipRegions(const TScaleCanvas& canvas) const override {
        // The view's clip regions are given only for the view's own canvas; any other canvas gets
        // the document's answer.
        return view && &canvas == view->ViewCanvas() ? view->AreaClipRegions()
                                                     : TLabelDocument::AreaClipRegions(canvas);
    }
    bool ShowsAreaClipping() const override { return view && view->ShowsAreaClipping(); }
    void Beep() override { ++beeps; }
    void SelectArrowTool() override {
        if (view) view->SetTool(ToolArrow);
    }

    // --- the view's host
    TLabelDocument& Document() override { return *this; }
    // Null when the document has no designs, otherwise the design at the current index.
    TEinzelEtikett* ActiveDesign() override { return DesignCount() > 0 ? &Design(CurrentDesignIndex()) : nullptr; }
    void MarkModified() override { ++modifiedMarks; }
    void RefreshCommandStates() override { ++refreshes; }
    void ShowStatusText(const QString& text) override { status = text; }
    TToolDefaults ToolDefaults() const override { return defaults; }
    bool GridShown() const override { return grid; }
    bool PrinterMarginsShown() const override { return margins; }
    TPrinterMargins PrinterMargins() const override { return printer; }
    bool MainWindowSizing() const override { return sizing; }
    void ToolChanged(int tag) override { toolChanges.push_back(tag); }
    void RunFigureCommand(TFigureCommand command) override { commands.push_back(command); }
    void DropField(int fieldIndex, const QPoint& point) override { drops.push_back({fieldIndex, point}); }

    // The fields a test sets before acting, returned as they are by the getters above.
    TToolDefaults defaults;
    bool grid = false, margins = false, sizing = false;
    TPrinterMargins printer;
    QString status;
    // The counters and lists the view fills through the host's callbacks, so a test can check what
    // the view asked for and in which order.
    int beeps = 0, modifiedMarks = 0, refreshes = 0;
    std::vector<int> toolChanges;
    std::vector<TFigureCommand> commands;
    std::vector<std::pair<int, QPoint>> drops;
};

// A shown view at zoom 1 on a 100 x 80 mm label, snapping to 0.1 mm (which keeps device points
// as they are at this zoom).
class DesignViewTest : public ::testing::Test {
protected:
    // Declared before view so it is built first and destroyed last, since the view is constructed
    // with a reference to it.
    TestViewHost host;
    TDesignView view{host};

    void SetUp() override {
        // Until this line the host's forwarding calls see no view.
        host.view = &view;
        host.Sheet().SetLabelWidth(100);
        host.Sheet().SetLabelHeight(80);
        host.Sheet().SetPageWidth(100);
        host.Sheet().SetPageHeight(80);
        // A 0.1 mm snap step keeps every device point unchanged at zoom 1, so positions from Dev
        // come back exactly.
        SetGridStep(0.1);
        SetAngleStep(5);
        view.resize(700, 560);
        view.show();
        view.SheetChanged();
        view.SetZoom(1);
        view.MMWin().setFocus();
        // Lets the resize, show and focus change take effect before the test sends its events.
        QApplication::processEvents();
    }
    // The grid step set to 0.1 in SetUp is put back to 5, together with the angle step, so later
    // tests do not inherit it.
    void TearDown() override {
        SetGridStep(5);
        SetAngleStep(5);
    }

    TEinzelEtikett& design() { return host.Design(0); }
    const TScaleCanvas& canvas() { return view.MMWin().DirectCanvas(); }
    QWidget* viewport() { return view.MMWin().viewport(); }

    void Mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods) {
        // Only the local position is given by the caller; the global one is mapped from the
        // viewport, and button is the one that changed while buttons is the state after the event.
        QMouseEvent event(type, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), button, buttons, mods);
        QApplication::sendEvent(viewport(), &event);
    }
    void Press(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
    }
    void MoveTo(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, mods);
    }
    void Release(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, mods);
    }
    // Press, a move half-way and to the end, release.
    void Drag(QPoint a, QPoint b, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Press(a, mods);
        // QPoint division rounds each coordinate, so a drag from (0, 0) to (3, 5) passes through
        // (2, 3).
        MoveTo((a + b) / 2, mods);
        MoveTo(b, mods);
        Release(b, mods);
    }
    void Click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Press(p, mods);
        Release(p, mods);
    }
    // A key pressed and released on the view, which has the focus.
    void KeyPress(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, mods);
        // Key events go to the window itself, not to its viewport as the mouse events do.
        QApplication::sendEvent(&view.MMWin(), &event);
    }
    void KeyRelease(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(&view.MMWin(), &event);
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        KeyPress(key, mods);
        KeyRelease(key, mods);
    }

    // Adds a figure of class T with its box in millimetres and an empty undo history. Closed
    // figures are filled, so that a click anywhere inside hits them.
    template <class T> T& Add(double cx, double cy, double w, double h) {
        auto figure = std::make_unique<T>(&host);
        // Only rectangle classes get a fill, and if constexpr keeps other types from needing
        // SetFillColor at all.
        if constexpr (std::is_base_of_v<TRechteck, T>) figure->SetFillColor(0xE0E0E0);
        figure->SetCenterX(cx);
        figure->SetCenterY(cy);
        figure->SetWidth(w);
        figure->SetHeight(h);
        // AddFigure returns a base reference; the cast is to the type just created.
        T& added = static_cast<T&>(design().AddFigure(std::move(figure)));
        // Clearing the undo history here means a test's undo steps start after the figure was
        // added.
        design().ClearUndo();
        return added;
    }
    QPoint Dev(double x, double y) { return canvas().PointToDev(x, y); }
};
