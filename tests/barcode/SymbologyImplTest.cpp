// The further symbologies behind the engine: what each accepts, what it encodes and prints, its key
// filter, and its layout (unit, quiet zones, ratio, bearer bars) drawn at printer resolution.

#include "barcode/Codabar.h"
#include "barcode/Code128.h"
#include "barcode/Code25.h"
#include "barcode/Code39.h"
#include "barcode/Code93.h"
#include "barcode/Itf14.h"
#include "barcode/TLinearBarcodeImpl.h"
#include "barcode/TQDBarcode.h"
#include "common/TestSupport.h"
#include "render/TBmpScaleCanvas.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// These are the stored type numbers 2 to 9, the same values that BarcodeTypes.h names.
enum Type : uint8_t { EAN128 = 2, C25S = 3, C25I = 4, C128 = 5, C39 = 6, CODABAR = 7, C93 = 8, ITF14 = 9 };

// calc goes to SetCalcCheckDigit. checkDigit is what CheckDigit() returns, and it is reported even
// when calc is off: Code 2 of 5 "123" gives "6" either way.
struct TextCase {
    uint8_t type;
    const char* text; // UTF-8
    bool calc;
    bool valid;
    const char* human;
    const char* checkDigit;
};

// A bitmap canvas at the printer's resolution: one printer dot is one pixel, millimetre 0 at pixel 0.
struct PrinterCanvas {
    // Setting both pixel densities to dpi / 25.4 at zoom 1 makes one printer dot one pixel. At 600
    // dpi that is about 23.62 px per mm, so 3000 × 1200 px is about 127 × 50.8 mm.
    explicit PrinterCanvas(int dpi, int w = 3000, int h = 1200) : canvas(w, h) {
        canvas.SetPixelsPerMMX(float(dpi / 25.4));
        canvas.SetPixelsPerMMY(float(dpi / 25.4));
        canvas.SetZoom(1);
    }
    bool Black(int x, int y) { return qGray(canvas.Bitmap().pixel(x, y)) < 128; }
    // Strong red with little green and blue is the placeholder frame's colour; the black bars
    // never pass this test.
    bool Red(int x, int y) {
        const QRgb p = canvas.Bitmap().pixel(x, y);
        return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
    }
    // Lengths of alternating colour runs along row y from x0 to x1, the first run black.
    QList<int> RowRuns(int y, int x0, int x1) {
        // Counting always starts with a black run, so a row that begins white yields a first run
        // of 0. For black, black, white, black the result is {2, 1, 1}. The last run is appended
        // after the loop, because no colour change closes it.
        QList<int> runs;
        bool black = true;
        int length = 0;
        for (int x = x0; x < x1; ++x) {
            if (Black(x, y) == black) {
                ++length;
            } else {
                runs << length;
                black = !black;
                length = 1;
            }
        }
        runs << length;
        return runs;
    }
    TBmpScaleCanvas canvas;
};

// The default figure width of 10 mm is narrower than any of these symbols, so the unit drops to
// each type's minimum. The centre at (60, 25) mm keeps the symbol inside a PrinterCanvas.
std::unique_ptr<TQDBarcode> makeBarcode(uint8_t type, const QString& text, float width = 10, float height = 20,
                                        bool calc = true) {
    auto b = std::make_unique<TQDBarcode>();
    b->SetPrinterDpi(600);
    b->SetCenterX(60);
    b->SetCenterY(25);
    b->SetWidth(width);
    b->SetHeight(height);
    b->SetBarcodeType(type);
    b->SetCalcCheckDigit(calc);
    b->SetText(text);
    return b;
}

} // namespace

TEST(FurtherSymbologies, AcceptEncodeAndPrintAsTheirRulesSay) {
    const TextCase cases[] = {
        {C25S, "123", false, true, "123", "6"},
        {C25S, "123", true, true, "1236", "6"},
        {C25S, "12a", true, false, "12a", ""},
        {C25I, "123", false, true, "0123", "6"},
        {C25I, "123", true, true, "1236", "6"},
        {C25I, "1234", true, true, "012348", "8"},
        {C39, "code39", true, true, "CODE39W", "W"},
        {C39, "code39", false, true, "CODE39", "W"},
        {C39, "A*B", true, false, "A*B", ""},
        {CODABAR, "1234", true, true, "A1234A", "6"},
        {CODABAR, "b12c", false, true, "B12C", "-"},
        {CODABAR, "1a2", true, false, "1A2", "/"},
        // The check characters are part of Code 93 whatever the option says.
        {C93, "A", true, true, "AAU", "AU"},
        {C93, "a_b", true, false, "A_B", ""},
        {C128, "Müller", true, true, "Müller", ""},
        {C128, "€", true, false, "€", ""},
        {EAN128, "(01)12345678901231", true, true, "(01)12345678901231", ""},
        {ITF14, "1540014128876", true, true, "15400141288763", "3"},
        {ITF14, "1540014128876", false, true, "01540014128876", "3"},
        {ITF14, "154001412887", true, true, "154001412887", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(c.type));
        auto b = makeBarcode(c.type, QString::fromUtf8(c.text), 10, 20, c.calc);
        EXPECT_EQ(b->IsValid(), c.valid);
        EXPECT_EQ(b->HumanText(), QString::fromUtf8(c.human));
        EXPECT_EQ(b->CheckDigit(), QString::fromUtf8(c.checkDigit));
        // ITF-14 takes any digits but draws a symbol of 13 only (the placeholder otherwise).
        const bool drawn = c.valid && (c.type != ITF14 || std::strlen(c.text) == 13);
        // A pattern exists exactly when the symbol is drawn; every invalid case leaves it empty.
        EXPECT_EQ(b->Pattern().isEmpty(), !drawn);
    }
    // A file may turn the check characters of Code 93 off; a reader needs them, so they stay.
    auto code93 = makeBarcode(C93, QStringLiteral("code93"), 10, 20, false);
    // Even with calc off, the human text carries the two Code 93 check characters, and the pattern
    // encodes that same text.
    EXPECT_EQ(code93->HumanText(), QStringLiteral("CODE93") + code93::CheckChars(QStringLiteral("CODE93")));
    EXPECT_EQ(code93->Pattern(), code93::Encode(code93->HumanText()));
    // Each type's pattern is its encoder's over the human-readable text.
    EXPECT_EQ(makeBarcode(C25I, QStringLiteral("123"))->Pattern(), code25::EncodeInterleaved(QStringLiteral("1236")));
    EXPECT_EQ(makeBarcode(C25S, QStringLiteral("123"))->Pattern(), code25::EncodeStandard(QStringLiteral("1236")));
    // "ab" is upper-cased and gets its check character: A = 10 and B = 11 sum to 21, and 21 mod 43
    // = 21 is L.
    EXPECT_EQ(makeBarcode(C39, QStringLiteral("ab"))->Pattern(), code39::Encode(QStringLiteral("ABL")));
    EXPECT_EQ(makeBarcode(CODABAR, QStringLiteral("1234"))->Pattern(), codabar::Encode(QStringLiteral("A1234A")));
    EXPECT_EQ(makeBarcode(C128, QStringLiteral("AB12"))->Pattern(), code128::Encode(QStringLiteral("AB12")));
    EXPECT_EQ(makeBarcode(EAN128, QStringLiteral("(10)A(21)B"))->Pattern(),
              ean128::Encode(QStringLiteral("(10)A(21)B")));
    EXPECT_EQ(makeBarcode(ITF14, QStringLiteral("1540014128876"))->Pattern(),
              code25::EncodeInterleaved(QStringLiteral("15400141288763")));
}

// Every key is filtered twice, first without Ctrl and then with it. With Ctrl held, the key must
// come back unchanged whatever the type.
TEST(FurtherSymbologies, KeyFilters) {
    struct KeyCase {
        uint8_t type;
        char16_t key;
        char16_t expected; // 0 = rejected
    };
    const KeyCase cases[] = {
        {C25S, u'7', u'7'},
        {C25S, u'a', 0},
        {C25I, u'-', 0},
        {ITF14, u'0', u'0'},
        {ITF14, u' ', 0},
        {C39, u'a', u'A'},
        {C39, u' ', u' '},
        {C39, u'/', u'/'},
        {C39, u'*', 0},
        {C39, u',', 0},
        {C39, u':', 0},
        {C93, u'%', u'%'},
        {C93, u'z', u'Z'},
        {C93, u'#', 0},
        {CODABAR, u'd', u'D'},
        {CODABAR, u'e', 0},
        {CODABAR, u':', u':'},
        {CODABAR, u'%', 0},
        {C128, u'~', u'~'},
        {C128, u'\u00DF', u'\u00DF'},
        {C128, u'\u00E9', 0},
        {EAN128, u'(', u'('},
        {EAN128, u'\u00A7', u'\u00A7'},
        {EAN128, u'\u20AC', 0},
        {C39, u'\b', u'\b'},
    };
    for (const KeyCase& c : cases) {
        // The filter is tried on an engine with empty text, so what a key does depends only on the
        // type.
        auto b = makeBarcode(c.type, QString());
        QChar key(c.key);
        b->FilterKey(key, false);
        EXPECT_EQ(key.unicode(), c.expected) << "type " << int(c.type) << " key " << int(c.key);
        QChar held(c.key);
        b->FilterKey(held, true);
        EXPECT_EQ(held.unicode(), c.key) << "Ctrl held, type " << int(c.type);
    }
}

namespace {

// minDots is the unit at a 10 mm figure and maxDots the unit at a 1000 mm figure. quietZone is
// counted in units on each side.
struct LayoutCase {
    uint8_t type;
    const char* text;
    int minDots, maxDots; // per unit at 600 dpi
    int quietZone;        // units
};

// 600 dpi: Code 2 of 5 0.1875-0.35 mm, Code 39 / Codabar / EAN-128 0.15-0.5 mm, Code 128 0.175-0.5 mm,
// Code 93 0.3-0.7 mm with 10-unit quiet zones, ITF-14 0.2475-0.6095 mm.
const LayoutCase kLayoutCases[] = {
    {C25S, "123", 5, 8, 20},
    {C25I, "123", 5, 8, 20},
    {C39, "CODE39", 4, 11, 20},
    {CODABAR, "1234", 4, 11, 20},
    {EAN128, "(01)12345678901231", 4, 11, 20},
    {C128, "AB123456", 5, 11, 20},
    {C93, "CODE93", 8, 16, 10},
    {ITF14, "1540014128876", 6, 14, 20},
};

constexpr double kDotsPerMM = 600 / 25.4;

// Millimetres round to the nearest 600-dpi pixel: 25 mm is 590.55, so 591.
int devY(double mm) {
    return int(std::lround(mm * kDotsPerMM));
}

} // namespace

TEST(FurtherSymbologies, UnitIsWholeDotsWithinEachTypesLimitsAndQuietZonesOnBothSides) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.text);
        // A 10 mm figure forces each type's minimum unit and a 1000 mm figure its maximum.
        for (auto [width, dots] : {std::pair{10.0f, c.minDots}, std::pair{1000.0f, c.maxDots}}) {
            auto b = makeBarcode(c.type, QString::fromLatin1(c.text), width);
            b->SetShowText(false);
            PrinterCanvas pc(600);
            const TRect bounds = b->GetBounds(pc.canvas);
            // The width in units is the pattern sum plus both quiet zones. Code 93 has 10 units a
            // side, the others 20.
            const int units = TCustomQDBarcodeImpl::PatternSum(b->Pattern()) + 2 * c.quietZone;
            EXPECT_NEAR(bounds.Width(), units * dots, 1.5) << "figure width " << width;
        }
    }
}

TEST(FurtherSymbologies, DrawnBarsFollowThePatternAfterTheQuietZone) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.text);
        auto b = makeBarcode(c.type, QString::fromLatin1(c.text));
        b->SetShowText(false);
        PrinterCanvas pc(600);
        const TRect bounds = b->GetBounds(pc.canvas);
        b->Draw(pc.canvas);
        const int y = devY(25);
        // The first black pixel from the left and the last from the right on the centre row mark
        // where the bars begin and end.
        int first = bounds.Left;
        while (first < bounds.Right && !pc.Black(first, y))
            ++first;
        int last = bounds.Right;
        while (last > first && !pc.Black(last, y))
            --last;
        // The default 10 mm width gives the minimum unit, so the left quiet zone is quietZone ×
        // minDots pixels.
        EXPECT_NEAR(first - bounds.Left, c.quietZone * c.minDots, 1.5);
        // Code 128's pattern ends in a 2-unit space before the quiet zone.
        QString pattern = b->Pattern();
        // Elements alternate bar, space, bar and so on. An even count therefore ends in a space,
        // whose width digit is added to the right quiet zone; an odd count ends in a bar and adds
        // 0.
        const int trailing = pattern.size() % 2 == 0 ? pattern.back().unicode() - u'0' : 0;
        EXPECT_NEAR(bounds.Right - last, (c.quietZone + trailing) * c.minDots, 2.5);
        QString widths;
        for (int run : pc.RowRuns(y, first, last + 1))
            widths += QChar(u'0' + int(std::lround(double(run) / c.minDots)));
        // The scan stops at the last black pixel, so it never sees the trailing space.
        if (trailing) pattern.chop(1); // a trailing space has no bar after it
        EXPECT_EQ(widths, pattern);
    }
}

TEST(FurtherSymbologies, BarHeightsFollowTheSymbolOrTheFigure) {
    struct HeightCase {
        uint8_t type;
        const char* text;
        float figureHeight;
        double barMM;
    };
    const HeightCase cases[] = {
        // Code 2 of 5: the symbol is at least 7 mm high, bars 2 mm less.
        {C25S, "123", 20, 18},
        {C25I, "123", 4, 5},
        // Code 93: bars at least max(0.25 x pattern width, 20 mm).
        {C93, "A", 4, 20},
        // Code 39, Codabar, Code 128 and EAN-128: the bars follow the figure's height.
        {C39, "A", 20, 18},
        {C128, "A", 12, 10},
        {CODABAR, "1", 30, 28},
        {EAN128, "(10)1", 9, 7},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto b = makeBarcode(c.type, QString::fromLatin1(c.text), 10, c.figureHeight);
        b->SetShowText(false);
        PrinterCanvas pc(600);
        const TRect bounds = b->GetBounds(pc.canvas);
        b->Draw(pc.canvas);
        // x is the left edge of the first bar on the centre row.
        int x = bounds.Left;
        while (x < bounds.Right && !pc.Black(x, devY(25)))
            ++x;
        int top = devY(25), bottom = devY(25);
        // The column x + 1 lies inside the bar, since every unit is at least 4 dots wide. The
        // climb runs up and down from the centre row while the pixels stay black.
        while (top > 0 && pc.Black(x + 1, top - 1))
            --top;
        while (bottom < pc.canvas.Height() - 1 && pc.Black(x + 1, bottom + 1))
            ++bottom;
        // The bar's height in pixels, bottom + 1 − top, must match barMM at 600 dpi: 18 mm is
        // about 425.2 px.
        EXPECT_NEAR(bottom + 1 - top, c.barMM * kDotsPerMM, 1.5);
    }
}

TEST(FurtherSymbologies, Itf14HasBearerBarsAcrossTheQuietZonesAndNeedsThirteenDigits) {
    auto b = makeBarcode(ITF14, QStringLiteral("1540014128876"), 10, 4);
    b->SetShowText(false);
    PrinterCanvas pc(600);
    const TRect bounds = b->GetBounds(pc.canvas);
    b->Draw(pc.canvas);
    // Unit 6 dots: bearer bars 2.1 units = 12.6 dots; bars 31.25 units with 1 mm above and below the frame.
    const double u = 6;
    // 31.25 units of bars plus two bearers of 2.1 units is 35.45 × 6 = 212.7 px, and the 2 mm
    // (about 47.2 px) makes roughly 260 px.
    EXPECT_NEAR(bounds.Height(), (31.25 + 4.2) * u + 2 * kDotsPerMM, 1.5);
    // The lambda counts black runs down a column three pixels inside the left edge. That column
    // lies in the quiet zone, where only the bearer bars are black. A run still open at
    // bounds.Bottom is not appended.
    const QList<int> column = [&] {
        QList<int> runs; // black runs down a column in the left quiet zone
        int length = 0;
        for (int y = bounds.Top; y <= bounds.Bottom; ++y) {
            if (pc.Black(bounds.Left + 3, y)) {
                ++length;
            } else if (length) {
                runs << length;
                length = 0;
            }
        }
        return runs;
    }();
    // Exactly two runs, the top and the bottom bearer, show that no bar strays into the quiet
    // zone.
    ASSERT_EQ(column.size(), 2);
    EXPECT_NEAR(column[0], 2.1 * u, 1.5);
    EXPECT_NEAR(column[1], 2.1 * u, 1.5);

    // Twelve digits are data, but not an ITF-14 symbol: the placeholder shows.
    auto twelve = makeBarcode(ITF14, QStringLiteral("154001412887"));
    PrinterCanvas red(600);
    twelve->Draw(red.canvas);
    // The placeholder frame spans 55–65 mm by 15–35 mm. Either its top line, one pixel below 15 mm
    // at x = 60 mm, or its left line at 55 mm must be red.
    EXPECT_TRUE(red.Red(devY(60), devY(25 - 10) + 1) || red.Red(devY(60 - 5), devY(25)));
}

TEST(FurtherSymbologies, InvalidTextDrawsThePlaceholderAndEmptyTextNothing) {
    // A tab is outside every type's character set, so each type reports the text as invalid and
    // draws the frame.
    for (uint8_t type : {C25S, C25I, C39, CODABAR, C93, C128, EAN128, ITF14}) {
        auto invalid = makeBarcode(type, QStringLiteral("\t"));
        PrinterCanvas pc(600, 2000, 1000);
        invalid->Draw(pc.canvas);
        EXPECT_FALSE(invalid->IsValid());
        // The frame's left edge at 55 mm is red.
        EXPECT_TRUE(pc.Red(devY(55), devY(25))) << "type " << int(type);

        auto empty = makeBarcode(type, QString());
        PrinterCanvas blank(600, 2000, 1000);
        empty->Draw(blank.canvas);
        const QImage& image = blank.canvas.Bitmap();
        // Every 7th row and every 3rd column is sampled; any pixel that is not pure white fails
        // the empty case.
        bool allWhite = true;
        for (int y = 0; y < image.height() && allWhite; y += 7)
            for (int x = 0; x < image.width() && allWhite; x += 3)
                allWhite = image.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_TRUE(allWhite) << "type " << int(type);
    }
}

TEST(FurtherSymbologies, DrawnSymbolsDecodeWithAScannerLibrary) {
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // The test fails, rather than being skipped, when zbarimg cannot be found.
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg (zbar-tools) is not installed";
    struct DecodeCase {
        uint8_t type;
        const char* text;
        const char* decoded; // zbar's symbology and data
    };
    // With -q, zbarimg prints "symbology:data". The Code 39 and Codabar readings include their
    // check characters, Codabar also its start and stop letters, and Code 93 reports none.
    // "123456" for I2/5 has check 6·3 + 5 + 4·3 + 3 + 2·3 + 1 = 45 → 5, and the odd length is
    // padded with 0.
    const DecodeCase cases[] = {
        {C128, "Hello 2026", "CODE-128:Hello 2026"},
        {C128, "AB123456", "CODE-128:AB123456"},
        {C128, "123", "CODE-128:123"},
        {C39, "CODE39", "CODE-39:CODE39W"},
        {CODABAR, "1234", "Codabar:A12346A"},
        {C93, "CODE93", "CODE-93:CODE93"},
        {C25I, "123456", "I2/5:01234565"},
        // The reader returns the separator after the variable-length batch number as GS.
        {EAN128, "(10)ABC(21)XYZ",
         "CODE-128:10ABC\x1d"
         "21XYZ"},
        {EAN128, "(01)12345678901231", "CODE-128:0112345678901231"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto b = makeBarcode(c.type, QString::fromLatin1(c.text), 10, 15);
        PrinterCanvas pc(300, 1400, 600);
        // The engine's dots must match the 300 dpi canvas, or one dot would no longer be one
        // pixel; 1400 × 600 px is about 118.5 × 50.8 mm.
        b->SetPrinterDpi(300);
        b->Draw(pc.canvas);
        // Each case overwrites the same file before the reader runs.
        const QString file = dir.filePath(QStringLiteral("code.png"));
        ASSERT_TRUE(pc.canvas.Bitmap().save(file));
        QProcess process;
        process.start(zbarimg, {QStringLiteral("-q"), file});
        ASSERT_TRUE(process.waitForFinished(20000));
        // trimmed() drops the newline that zbarimg ends its output with.
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), QString::fromLatin1(c.decoded));
    }
}

TEST(FurtherSymbologies, PrintedTextAndRotation) {
    struct PrintedCase {
        uint8_t type;
        const char* text;
        const char* printed;
    };
    // No asterisks for Code 39, no start and stop letters for Codabar, no check characters for Code 93,
    // the parentheses for EAN-128.
    const PrintedCase cases[] = {
        {C39, "code39", "CODE39W"},
        {CODABAR, "1234", "1234"},
        {CODABAR, "B12C", "12"},
        {C93, "code93", "CODE93"},
        {EAN128, "(01)12345678901231", "(01)12345678901231"},
        {C25I, "123", "1236"},
        {ITF14, "1540014128876", "15400141288763"},
    };
    for (const PrintedCase& c : cases) {
        auto b = makeBarcode(c.type, QString::fromLatin1(c.text));
        // PrintedText exists only on the linear implementation, so the test stops if Impl() is of
        // another class.
        auto* impl = dynamic_cast<TLinearBarcodeImpl*>(&b->Impl());
        ASSERT_NE(impl, nullptr);
        EXPECT_EQ(impl->PrintedText(), QString::fromLatin1(c.printed)) << c.text;
    }

    // A quarter turn about the centre swaps the bounds' width and height.
    for (uint8_t type : {C39, C93, ITF14}) {
        // Thirteen digits are valid text for Code 39, Code 93 and ITF-14 alike.
        auto b = makeBarcode(type, QStringLiteral("1540014128876"));
        PrinterCanvas pc(600);
        const TRect straight = b->GetBounds(pc.canvas);
        b->SetAngle(90);
        const TRect turned = b->GetBounds(pc.canvas);
        EXPECT_NEAR(turned.Width(), straight.Height(), 2) << int(type);
        EXPECT_NEAR(turned.Height(), straight.Width(), 2) << int(type);
        // Left + Right is twice the horizontal centre, so this compares the centres without
        // halving.
        EXPECT_NEAR(turned.Left + turned.Right, straight.Left + straight.Right, 2) << int(type);
    }
}
