// The symbology table: one row per barcode type, read by the engine, the dialog and the command line.

#include "barcode/Symbology.h"
#include "barcode/TCustomQDBarcodeImpl.h"
#include "barcode/TQDBarcode.h"
#include "common/TestSupport.h"

#include <QSet>
#include <gtest/gtest.h>
#include <typeinfo>

TEST(Symbology, RowsAreTheTypesInListOrderEachWithItsOwnNamesAndImplementation) {
    const auto rows = Symbologies();
    ASSERT_EQ(int(rows.size()), TQDBarcode::TypeCount());
    QSet<QString> names, texts;
    for (int i = 0; i < int(rows.size()); ++i) {
        const Symbology& row = rows[size_t(i)];
        SCOPED_TRACE(row.cliName);
        EXPECT_EQ(row.type, i);
        EXPECT_EQ(FindSymbology(i), &row);
        EXPECT_EQ(TQDBarcode::TypeListText(i), QString::fromLatin1(row.listText));
        EXPECT_EQ(FindSymbologyByCliName(QString::fromLatin1(row.cliName).toUpper()), &row);
        names << QString::fromLatin1(row.cliName);
        texts << QString::fromLatin1(row.listText);
        // The engine builds the row's own implementation, whatever the stored high bit.
        const auto impl = CreateBarcodeImpl(row.type);
        const auto flagged = CreateBarcodeImpl(uint8_t(row.type | 0x80));
        const auto own = row.create();
        const TCustomQDBarcodeImpl& implRef = *impl;
        EXPECT_NE(typeid(implRef), typeid(TCustomQDBarcodeImpl));
        EXPECT_EQ(typeid(implRef), typeid(*own.get()));
        EXPECT_EQ(typeid(*flagged.get()), typeid(implRef));
        EXPECT_FALSE(row.ValidCharsText().isEmpty());
        // An add-on input without a length limit, or a limit without the input, is a broken row.
        EXPECT_EQ(row.maxAddOn > 0, row.takesAddOn);
    }
    EXPECT_EQ(names.size(), qsizetype(rows.size()));
    EXPECT_EQ(texts.size(), qsizetype(rows.size()));
    EXPECT_EQ(SymbologyCliNames().size(), qsizetype(rows.size()));
    EXPECT_EQ(SymbologyCliNames().first(), QStringLiteral("ean8"));
}

TEST(Symbology, UnknownTypesAndNamesHaveNoRow) {
    const int count = TQDBarcode::TypeCount();
    for (int type : {-1, count, 0x7F, 0x80})
        EXPECT_EQ(FindSymbology(type), nullptr) << type;
    EXPECT_TRUE(TQDBarcode::TypeListText(count).isEmpty());
    const auto placeholder = CreateBarcodeImpl(uint8_t(count));
    EXPECT_EQ(typeid(*placeholder.get()), typeid(TCustomQDBarcodeImpl));
    for (const char* name : {"qr", "", "ean", "ean 13"})
        EXPECT_EQ(FindSymbologyByCliName(QString::fromLatin1(name)), nullptr) << name;
}
