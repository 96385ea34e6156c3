/*
 * Test doubles for the figure framework. TestBox records its prints and keeps a pen colour and
 * font size in its undo state. TestGroup owns its members in a TFigureStore and moves them with
 * its centre. CountedFigure tracks lifetimes, and kTestClasses registers these classes.
 * FakeTracker, TestHost and RecordingDesign stand in for the tracker, the host window and the
 * design, and record what they are asked.
 */
#pragma once

// Small figure classes for testing the figure base, designs and undo before the real figure kinds
// exist: a box that records what it was asked to do, and a group of such boxes.

#include "figures/FigureClasses.h"
#include "figures/IFigureDesign.h"
#include "figures/IFigureGroup.h"
#include "figures/TFigure.h"
#include "figures/TFigureList.h"
#include "figures/TFigureStore.h"
#include "figures/TFigureTracker.h"
#include "figures/TQDUndoStream.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TTransform.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

// A box of any kind with a pen colour of its own (part of its state), that records its prints.
class TestBox : public TFigure {
public:
    // The centre and angle as seen while printing; on a turned canvas these are the turned values.
    struct Printed {
        double x, y, angle;
    };

    explicit TestBox(TFigureHost* owner, uint8_t kind = KindRechteck) : TFigure(owner) { kind_ = kind; }
    // Goes through the setters, so a negative width or height is clamped like any other set.
    TestBox(TFigureHost* owner, double cx, double cy, double w, double h, uint8_t kind = KindRechteck)
        : TestBox(owner, kind) {
        SetCenterX(cx);
        SetCenterY(cy);
        SetWidth(w);
        SetHeight(h);
    }
    const char* ClassName() const override { return "TestBox"; }
    // Matches the class byte of TestBox's row in kTestClasses.
    uint8_t ClassByte() const override { return 5; }

    // The device box of the turned rectangle.
    TRect GetBoundsOn(TScaleCanvas& canvas) const override {
        TTransform t;
        t.Rotate(Angle());
        t.SetCenter(CenterX(), CenterY());
        int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
        for (auto [x, y] : {std::pair{GetLeft(), GetTop()},
                            {GetRight(), GetTop()},
                            {GetRight(), GetBottom()},
                            {GetLeft(), GetBottom()}}) {
            const QPointF p = t.Transform(x, y);
            left = std::min(left, canvas.XToDev(p.x()));
            right = std::max(right, canvas.XToDev(p.x()));
            top = std::min(top, canvas.YToDev(p.y()));
            bottom = std::max(bottom, canvas.YToDev(p.y()));
        }
        return {left, top, right, bottom};
    }
    // Tests against the axis-aligned bounds, so the corners outside a turned rectangle still count
    // as hits.
    bool HitTest(const QPoint& p) const override { return GetBounds().Contains(p.x(), p.y()); }
    void Print(TRegionScaleCanvas& canvas, IFigureDesign*) override {
        // Throwing before MayPrint lets tests check that PrintFigure puts the geometry back on
        // failure.
        if (failPrint) throw std::runtime_error("printer gone");
        if (MayPrint(canvas)) printed.push_back({CenterX(), CenterY(), Angle()});
    }
    void Draw() override { ++drawn; }
    // Returns true only when the colour actually changes, and text boxes refuse. TestGroup relies
    // on this to report whether any member changed.
    bool SetLineColor(uint32_t color) override {
        if (kind_ == KindText || color == penColor) return false;
        penColor = color;
        return true;
    }
    // Only a text-kind box accepts a font size.
    bool SetFontSize(int size) override {
        if (kind_ != KindText) return false;
        fontSize = size;
        return true;
    }
    // Keeps the owner and kind, then lets Assign copy the geometry and the test fields.
    std::unique_ptr<TFigure> Clone() const override {
        auto copy = std::make_unique<TestBox>(Owner(), kind_);
        copy->Assign(*this);
        return copy;
    }
    // The test fields are copied only from another TestBox; any other source gives just the base
    // fields.
    void Assign(const TFigure& source) override {
        TFigure::Assign(source);
        if (auto* box = dynamic_cast<const TestBox*>(&source)) {
            tag = box->tag;
            penColor = box->penColor;
            fontSize = box->fontSize;
        }
    }
    // Writes the base state, then the pen colour as int32, then the font size; LoadState must read
    // them in the same order. tag is left out.
    void SaveState(TQDUndoStream& s) const override {
        TFigure::SaveState(s);
        s.WriteInteger(int32_t(penColor));
        s.WriteInteger(fontSize);
    }
    void LoadState(TQDUndoStream& s) override {
        TFigure::LoadState(s);
        penColor = uint32_t(s.ReadInteger());
        fontSize = s.ReadInteger();
    }
    // Pixel data of a 32-bit picture (kind 12).
    bool HasPixelData() const override { return kind_ == KindBild32 && !pixels.isEmpty(); }
    QByteArray SavePixelData() const override { return pixels; }
    void LoadPixelData(const QByteArray& data) override { pixels = data; }

    char tag = '?'; // names the box in tests; not part of its state
    uint32_t penColor = 0xFF0000;
    int32_t fontSize = 10;
    QByteArray pixels;
    bool failPrint = false;
    int drawn = 0;
    std::vector<Printed> printed;
};

// A group of figures it owns, moving its members with its centre as a group does.
class TestGroup : public TFigure, public IFigureGroup {
public:
    explicit TestGroup(TFigureHost* owner) : TFigure(owner) { kind_ = KindFigureGroup; }
    const char* ClassName() const override { return "TestGroup"; }
    uint8_t ClassByte() const override { return 9; }
    IFigureGroup* AsGroup() override { return this; }
    TFigureStore& Members() override { return members_; }
    bool FreeRotation() const override { return freeRotation_; }
    void SetFreeRotation(bool free) override { freeRotation_ = free; }

    // Shifts each member by the new centre minus the old one before the base updates, because
    // CenterX() still returns the old value during the loop. Moving from 10 to 15 takes a member
    // at 12 to 17.
    void SetCenterX(double x) override {
        for (TFigure* m : members_)
            m->SetCenterX(m->CenterX() + x - CenterX());
        TFigure::SetCenterX(x);
    }
    void SetCenterY(double y) override {
        for (TFigure* m : members_)
            m->SetCenterY(m->CenterY() + y - CenterY());
        TFigure::SetCenterY(y);
    }
    // The union of the members' bounds; an empty group gives a default TRect.
    TRect GetBoundsOn(TScaleCanvas& canvas) const override {
        TRect r;
        for (TFigure* m : members_)
            r = r.United(m->GetBoundsOn(canvas));
        return r;
    }
    bool SetLineColor(uint32_t color) override {
        bool any = false;
        // The call sits before the ||, so every member is asked even after one has accepted.
        for (TFigure* m : members_)
            any = m->SetLineColor(color) || any;
        return any;
    }
    // Writes the base state, the free-rotation byte, the member count and then each member's state
    // in store order.
    void SaveState(TQDUndoStream& s) const override {
        TFigure::SaveState(s);
        s.WriteByte(freeRotation_);
        s.WriteInteger(members_.Count());
        for (TFigure* m : members_)
            m->SaveState(s);
    }
    void LoadState(TQDUndoStream& s) override {
        TFigure::LoadState(s);
        freeRotation_ = s.ReadByte() != 0;
        const int count = s.ReadInteger();
        // Loads at most as many members as both the saved count and the current store allow,
        // pairing them by position.
        for (int i = 0; i < count && i < members_.Count(); ++i)
            members_.Items(i)->LoadState(s);
    }

private:
    TFigureStore members_;
    bool freeRotation_ = true;
};

// A figure that counts how many of its kind are alive, to see who frees it.
class CountedFigure : public TFigure {
public:
    // The counter is held by reference and must outlive the figure. It rises on construction and
    // falls on destruction.
    explicit CountedFigure(int& alive) : TFigure(nullptr), alive_(alive) { ++alive_; }
    ~CountedFigure() override { --alive_; }

private:
    int& alive_;
};

template <typename T> std::unique_ptr<TFigure> CreateTestFigure(TFigureHost* host) {
    return std::make_unique<T>(host);
}

// Rows for class bytes 2, 5 and 9. TestBox alone lists pen and fill abilities.
inline const FigureClassInfo kTestClasses[] = {
    {2, "TFigure", TFigure::KindFigure, 0, &CreateTestFigure<TFigure>},
    {5, "TestBox", TFigure::KindRechteck, AbilityPen | AbilityFill, &CreateTestFigure<TestBox>},
    {9, "TestGroup", TFigure::KindFigureGroup, 0, &CreateTestFigure<TestGroup>},
};

// A tracker that only says what it was told.
class FakeTracker : public TFigureTracker {
public:
    // Every drag call is refused or ignored, and no cursor is offered; only visibility, draw count
    // and rotation mode are kept.
    void SetVisible(bool v) override { visible = v; }
    bool Visible() const override { return visible; }
    void Draw(TScaleCanvas&) override { ++draws; }
    bool RotationMode() const override { return rotating; }
    std::optional<QCursor> CursorAt(const QPoint&) const override { return std::nullopt; }
    bool BeginDrag(const QPoint&, Qt::KeyboardModifiers) override { return false; }
    bool Dragging() const override { return false; }
    void DragMove(const QPoint&, Qt::KeyboardModifiers) override {}
    void EndDrag(const QPoint&, Qt::KeyboardModifiers) override {}
    void CancelDrag() override {}
    void DrawRubber(TScaleCanvas&) override {}
    TRect RubberBounds() const override { return {}; }
    bool visible = false, rotating = false;
    int draws = 0;
};

// A host without a window that records what figures asked of it.
class TestHost : public TFigureHost {
public:
    IFigureDesign* CurrentDesign() const override { return design; }
    TScaleCanvas* ViewCanvas() const override { return view; }
    void InvalidateDeviceRect(const TRect& r) override { invalidated.push_back(r); }
    void Beep() override { ++beeps; }
    // Records the switches it was offered. It returns false unless confirm is set, in which case
    // it copies answer into values.
    bool EditPosition(TPositionValues& values, int switches) override {
        lastSwitches = switches;
        if (!confirm) return false;
        values = answer;
        return true;
    }

    IFigureDesign* design = nullptr;
    TScaleCanvas* view = nullptr;
    std::vector<TRect> invalidated;
    int beeps = 0;
    bool confirm = false;
    TPositionValues answer;
    int lastSwitches = 0;
};

// Records the undo steps figures ask for.
class RecordingDesign : public IFigureDesign {
public:
    // When suppressed, returns false and records nothing.
    bool RecordPropertyStep(const QString& caption) override {
        if (suppressed) return false;
        steps << caption;
        return true;
    }
    // Counts every call, even one made when no step is left.
    void DropLastStep() override {
        if (!steps.isEmpty()) steps.removeLast();
        ++drops;
    }
    QStringList steps;
    bool suppressed = false;
    int drops = 0;
};
