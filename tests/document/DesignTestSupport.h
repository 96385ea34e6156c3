#pragma once

#include "document/TDesignHost.h"
#include "document/TEinzelEtikett.h"
#include "document/TEtikett.h"
#include "figures/TestFigures.h"

#include <string>

// The window side of a design, recording what the design told it.
class TestDesignHost : public TDesignHost {
public:
    const TEtikett* DesignSheet() const override { return &sheet; }
    void DocumentChanged() override { ++changes; }
    void Beep() override { ++beeps; }

    TEtikett sheet;
    int changes = 0;
    int beeps = 0;
};

// A design with test figures that carry a letter each.
struct DesignFixture {
    TestDesignHost host;
    TEinzelEtikett design{QStringLiteral("D"), &host};

    DesignFixture() { design.SetFigureClasses(kTestClasses); }

    TestBox& Add(char tag, double cx = 10, double cy = 10, double w = 10, double h = 10,
                 uint8_t kind = TFigure::KindRechteck) {
        auto box = std::make_unique<TestBox>(&host, cx, cy, w, h, kind);
        box->tag = tag;
        return static_cast<TestBox&>(design.AddFigure(std::move(box)));
    }
    // "ABCD" adds four boxes side by side, with an empty history.
    void AddAll(const std::string& tags) {
        for (size_t i = 0; i < tags.size(); ++i)
            Add(tags[i], 10 + 20 * double(i));
        design.ClearUndo();
    }
    // Selects the figures with these letters, in this order.
    void Select(const std::string& tags) {
        design.ClearSelection();
        for (char t : tags)
            design.SelectFigure(IndexOf(t));
    }
    int IndexOf(char tag) const {
        for (int i = 0; i < design.FigureCount(); ++i)
            if (Tag(design.FigureAt(i)) == tag) return i;
        return -1;
    }
    static char Tag(const TFigure* f) {
        if (auto* box = dynamic_cast<const TestBox*>(f)) return box->tag;
        return const_cast<TFigure*>(f)->AsGroup() ? 'G' : '?';
    }
    std::string Order() const { return Tags(design.Figures()); }
    std::string Selected() const { return Tags(design.Selection()); }
    static std::string Tags(const TFigureList& list) {
        std::string s;
        for (const TFigure* f : list)
            s += Tag(f);
        return s;
    }
    TestBox& Box(char tag) { return static_cast<TestBox&>(design.Figure(IndexOf(tag))); }
    // What undo must restore: the drawing order and every figure's state.
    QByteArray State() const {
        TQDUndoStream s;
        for (const TFigure* f : design.Figures()) {
            s.WriteByte(uint8_t(Tag(f)));
            f->SaveState(s);
        }
        return s.Data();
    }
};
