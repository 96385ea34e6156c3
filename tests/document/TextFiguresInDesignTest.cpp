/*
 * Tests that text figures in a design use its label variables and fields. A plain text expands
 * {LFDNR} when shown. A field text saved to bytes and loaded into another document brings its
 * field along into that document's design.
 */
#include "common/TestSupport.h"
#include "document/TEinzelEtikett.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TFieldText.h"
#include "figures/TText.h"

#include <gtest/gtest.h>

namespace {

// A design is added only when the document has none, so source and target both work on design 0.
TEinzelEtikett& FirstDesign(TLabelDocument& doc) {
    if (doc.DesignCount() == 0) doc.AddDesign(QStringLiteral("Etikett 1"));
    return doc.Design(0);
}

TEST(TextFiguresInDesign, TextsPutInTheDesignsLabelVariables) {
    TLabelDocument doc;
    TEinzelEtikett& design = FirstDesign(doc);
    auto text = std::make_unique<TText>(&doc);
    text->SetText(QStringLiteral("Nr. {LFDNR} / {Unbekannt}"));
    TText& added = static_cast<TText&>(design.AddFigure(std::move(text)));
    // ShownText expands the known name through the design and leaves the unknown one as written.
    // Text still holds the placeholders as stored.
    EXPECT_EQ(added.ShownText(), "Nr. 1 / {Unbekannt}");
    EXPECT_EQ(added.Text(), "Nr. {LFDNR} / {Unbekannt}");
}

TEST(TextFiguresInDesign, AFileReCreatesAFieldTheDesignDoesNotHave) {
    TLabelDocument source;
    TEinzelEtikett& design = FirstDesign(source);
    const QString id = design.AddField(QStringLiteral("Kunde"), QStringLiteral("Meier"));
    auto field = std::make_unique<TFieldText>(&source);
    field->SetDesign(&design);
    field->SetFieldId(id);
    design.AddFigure(std::move(field));
    const QByteArray bytes = TEtikettFiler(source).SaveToBytes();

    TLabelDocument target;
    TEinzelEtikett& loadedDesign = FirstDesign(target);
    // This is the target's field count before loading. Afterwards the design has exactly one more
    // field, the one the file carried.
    const int before = loadedDesign.Fields().Count();
    TEtikettFiler(target).LoadFromBytes(bytes);
    TEinzelEtikett& loaded = target.Design(0);
    ASSERT_EQ(loaded.FigureCount(), 1);
    auto& read = dynamic_cast<TFieldText&>(loaded.Figure(0));
    QString name, value;
    ASSERT_TRUE(loaded.FindField(read.FieldId(), name, value));
    EXPECT_EQ(name, "Kunde");
    EXPECT_EQ(value, "Meier");
    EXPECT_EQ(loaded.Fields().Count(), before + 1);
    EXPECT_EQ(read.ShownText(), "Meier");
}

} // namespace
