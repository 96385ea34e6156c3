#include "TextFigureFixtures.h"
#include "common/TestSupport.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"

#include <gtest/gtest.h>

namespace {

QByteArray BuildEveryTextKindFile() {
    TLabelDocument doc;
    TEtikettFiler(doc).LoadFromFile(FixturePath(QStringLiteral("cd-sheet.lab")));
    doc.ClearDesigns();
    fixtures::AddEveryTextKind(doc.AddDesign(QStringLiteral("Texte")), &doc);
    return TEtikettFiler(doc).SaveToBytes();
}

TEST(TextFiguresFile, EveryTextClassIsWrittenAsCommittedAndPlainTextsComeBackRich) {
    const QByteArray written = BuildEveryTextKindFile();
    // KARTELLO_UPDATE_FIXTURES=1 rewrites the committed file after a deliberate format change.
    const QString fixture = FixturePath(QStringLiteral("text-figures.lab"));
    if (qEnvironmentVariableIsSet("KARTELLO_UPDATE_FIXTURES")) WriteFile(fixture, written);
    EXPECT_EQ(ReadFile(fixture).toHex(), written.toHex());

    TLabelDocument back;
    TEtikettFiler(back).LoadFromBytes(written);
    ASSERT_EQ(back.DesignCount(), 1);
    const TEinzelEtikett& design = back.Design(0);
    QStringList classes;
    for (int i = 0; i < design.FigureCount(); ++i)
        classes << design.Figure(i).ClassName();
    EXPECT_EQ(classes, QStringList({"TRotateRTFText", "TRotateRTFText", "TCharSymbol", "TRTFText", "TRTFText",
                                    "TFieldText", "TZaehlerfeld", "TRTFText", "TRotateRTFText"}));
    // The field list came back once, not doubled by the field text.
    EXPECT_EQ(design.Fields().Names().count(QStringLiteral("Titel")), 1);

    // Once the plain texts have become rich ones, saving again changes nothing.
    const QByteArray resaved = TEtikettFiler(back).SaveToBytes();
    TLabelDocument again;
    TEtikettFiler(again).LoadFromBytes(resaved);
    EXPECT_EQ(TEtikettFiler(again).SaveToBytes().toHex(), resaved.toHex());
}

} // namespace
