/*
 * Supplies minimal figure classes and a class table for tests of the record framing. The box and
 * group write the base fields first and then their own, and read them back in the same order. The
 * group writes each member as a full record and reads members back through the stream's record
 * reader, so nesting is tested without the real figure kinds.
 */
#pragma once

#include "figures/FigureClasses.h"
#include "figures/TFigure.h"
#include "figures/TFigureStream.h"

#include <stdexcept>
#include <vector>

// Small figure classes that exercise the record framing without the real figure kinds: a box
// with one Integer of its own (class byte 5), a group of nested records (9), and a figure whose
// writing fails (20).
class FakeBox : public TFigure {
public:
    using TFigure::TFigure;
    const char* ClassName() const override { return "FakeBox"; }
    uint8_t ClassByte() const override { return 5; }
    // WriteFields and ReadFields must stay mirror images; a mismatch shifts every later read.
    void WriteFields(TFigureStream& s) const override {
        TFigure::WriteFields(s);
        s.WriteInteger(value);
    }
    void ReadFields(TFigureStream& s) override {
        TFigure::ReadFields(s);
        value = s.ReadInteger();
    }
    int32_t value = 0;
};

class FakeGroup : public TFigure {
public:
    using TFigure::TFigure;
    const char* ClassName() const override { return "FakeGroup"; }
    uint8_t ClassByte() const override { return 9; }
    void WriteFields(TFigureStream& s) const override {
        TFigure::WriteFields(s);
        s.WriteInteger(int32_t(members.size()));
        for (const auto& m : members)
            m->WriteRecord(s);
    }
    void ReadFields(TFigureStream& s) override {
        TFigure::ReadFields(s);
        // Pairs with the WriteInteger of the member count in WriteFields.
        const int count = s.ReadRecordCount();
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<TFigure> member;
            // A false result ends the whole read with EStreamError. A true result with no figure
            // is skipped, so the group can hold fewer than count members.
            if (!s.ReadFigureRecord(member)) throw EStreamError(QStringLiteral("group ended early"));
            if (member) members.push_back(std::move(member));
        }
    }
    std::vector<std::unique_ptr<TFigure>> members;
};

class FailingFigure : public TFigure {
public:
    using TFigure::TFigure;
    uint8_t ClassByte() const override { return 20; }
    // Byte 20 has no entry in kFakeClasses, so this class can be written (and fail) but never
    // created when reading.
    void WriteFields(TFigureStream&) const override { throw std::runtime_error("cannot write"); }
};

template <typename T> std::unique_ptr<TFigure> CreateFake(TFigureHost* host) {
    return std::make_unique<T>(host);
}

// Each entry maps a class byte to its name, kind and factory. Reading looks up bytes 2, 5 and 9
// here.
inline const FigureClassInfo kFakeClasses[] = {
    {2, "TFigure", TFigure::KindFigure, 0, &CreateFake<TFigure>},
    {5, "FakeBox", TFigure::KindRechteck, 0, &CreateFake<FakeBox>},
    {9, "FakeGroup", TFigure::KindFigureGroup, 0, &CreateFake<FakeGroup>},
};
