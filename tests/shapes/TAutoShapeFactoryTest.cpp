/*
 * Tests the name lookup of the process-wide shape factory. Names match regardless of letter case,
 * and every registered name creates a shape that reports that same name. An unknown or empty name
 * yields a default shape with no handles, plus exactly one message to the user prompt. A second
 * registration under a name that differs only in case is rejected with an information message, and
 * the first class is kept. In each test a RecordingPrompt collects whatever the factory reports,
 * together with the message types.
 */
#include "shapes/TAutoShapeFactory.h"
#include "common/TestSupport.h"
#include "shapes/TEllipseShape.h"
#include "shapes/TRechteckShape.h"

#include <gtest/gtest.h>

namespace {

// Factory function handed to Register: each call builds a fresh shape of the given type.
template <class Shape> std::unique_ptr<TAbstractAutoShape> Make() {
    return std::make_unique<Shape>();
}

} // namespace

TEST(TAutoShapeFactory, LooksNamesUpWithoutRegardToCase) {
    RecordingPrompt prompt;
    auto& factory = TAutoShapeFactory::Instance();
    for (const char* name : {"TEllipseShape", "tellipseshape", "TELLIPSESHAPE"})
        EXPECT_EQ(factory.CreateShape(QString::fromLatin1(name))->ShapeName(), QStringLiteral("TEllipseShape")) << name;
    EXPECT_EQ(factory.CreateShape(QStringLiteral("TRECHTECKSHAPE"))->ShapeName(), QStringLiteral("TRechteckShape"));
    // Successful lookups report nothing to the user.
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST(TAutoShapeFactory, EveryRegisteredClassCarriesItsName) {
    RecordingPrompt prompt;
    const auto& factory = TAutoShapeFactory::Instance();
    const QStringList names = factory.Names();
    EXPECT_TRUE(names.contains(QStringLiteral("TDefaultShape")));
    for (const QString& name : names)
        EXPECT_EQ(factory.CreateShape(name)->ShapeName(), name);
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join(u'\n').toStdString();
}

TEST(TAutoShapeFactory, UnknownNameGivesTheDefaultShape) {
    RecordingPrompt prompt;
    for (const QString& name : {QStringLiteral("TNoSuchShape"), QString()}) {
        // Cleared on each pass, so that every name is expected to produce exactly one message of
        // its own.
        prompt.messages.clear();
        const auto shape = TAutoShapeFactory::Instance().CreateShape(name);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->ShapeName(), QStringLiteral("TDefaultShape"));
        // The fallback shape carries no handles at all.
        EXPECT_EQ(shape->Handles().Count(), 0);
        EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("AutoShape ist nicht registriert: ") + name});
    }
}

TEST(TAutoShapeFactory, DuplicateNameKeepsTheFirstClass) {
    RecordingPrompt prompt;
    // A local factory rather than the shared instance, so these test registrations never reach the
    // shared one.
    TAutoShapeFactory factory;
    factory.Register({QStringLiteral("TOval"), &Make<TEllipseShape>});
    factory.Register({QStringLiteral("toval"), &Make<TRechteckShape>});
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("Doppelter ShapeName registriert: <toval>")});
    ASSERT_EQ(prompt.types.size(), 1u);
    EXPECT_EQ(prompt.types[0], MessageType::Information);
    // Names keeps the spelling of the first registration, not the rejected lowercase one.
    EXPECT_EQ(factory.Names(), QStringList{QStringLiteral("TOval")});
    // Lookup in yet another case still finds the first class.
    EXPECT_EQ(factory.CreateShape(QStringLiteral("TOVAL"))->ShapeName(), QStringLiteral("TEllipseShape"));
}
