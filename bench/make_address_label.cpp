// Writes the benchmark's address label as a label file: an A4 sheet of 3 x 7 labels 63.5 x 38.1 mm
// (left margin 7.25 mm, top 15.15 mm, pitch 66 x 38.1 mm, corners 2 mm); each design holds a text
// of three lines (DejaVu Sans 10 pt, left and top aligned, 57 x 20 mm at (3, 3) mm) and an EAN-13
// (50 x 14 mm at (3, 22) mm, its text shown).
//
//   make_address_label OUT.lab [DESIGNS]   (default 1 design; further designs number their labels)
//   make_address_label --merge OUT.lab      (one design filled from records: the text's three lines
//                                            are the fields name, street and city, the EAN-13 is code)

#include "common/MakeFigure.h"

#include "barcode/TQDBarcode.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TBarcode.h"
#include "figures/TRTFText.h"
#include "figures/TText.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool merge = args.size() > 1 && args[1] == QLatin1String("--merge");
    if (merge) args.removeAt(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: make_address_label OUT.lab [DESIGNS] | make_address_label --merge OUT.lab\n");
        return 2;
    }
    const int designs = merge ? 1 : args.size() > 2 ? std::max(1, args[2].toInt()) : 1;
    TLabelDocument doc;
    TEtikett& sheet = doc.Sheet();
    sheet.SetPageWidth(210);
    sheet.SetPageHeight(297);
    sheet.SetLabelWidth(63.5f);
    sheet.SetLabelHeight(38.1f);
    sheet.SetMarginLeft(7.25f);
    sheet.SetMarginTop(15.15f);
    sheet.SetGapX(2.5f);
    sheet.SetGapY(0);
    sheet.SetCountX(3);
    sheet.SetCountY(7);
    sheet.SetCornerRadius(2);
    static const char* const kAddresses[][4] = {
        {"Jane Example", "12 Main Street", "Springfield", "400638133393"},
        {"John Sample {lfdNr}/{GesNr}", "7 Station Road", "Shelbyville", "590123412345"},
        {"Erika Muster {lfdNr}", "Hauptstr. 3", "Musterstadt", "400000000001"},
    };
    for (int d = 0; d < designs; ++d) {
        if (d >= doc.DesignCount()) doc.AddDesign(QString());
        TEinzelEtikett& design = doc.Design(d);
        design.SetName(QStringLiteral("Address %1").arg(d + 1));
        const auto& a = kAddresses[d % 3];
        if (merge) {
            auto fields = MakeFigure<TRTFText>(&doc, 3 + 57 / 2.0, 3 + 20 / 2.0, 57, 20);
            fields->SetRTF(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\pard\\ql\\f0\\fs20 "
                                          "{\\field{\\*\\fldinst name}{\\fldrslt <name>}}\\par "
                                          "{\\field{\\*\\fldinst street}{\\fldrslt <street>}}\\par "
                                          "{\\field{\\*\\fldinst city}{\\fldrslt <city>}}}"));
            fields->SetTextAlign(0, 0);
            fields->SetRandLinks(0);
            fields->SetRandOben(0);
            fields->SetRandRechts(0);
            fields->SetRandUnten(0);
            design.AddFigure(std::move(fields));
            auto code = MakeFigure<TBarcode>(&doc, 3 + 50 / 2.0, 22 + 14 / 2.0, 50, 14);
            code->Engine().SetBarcodeType(1); // EAN-13
            code->Engine().SetCalcCheckDigit(true);
            code->Engine().SetText(QStringLiteral("400638133393"));
            code->Engine().SetFieldName(QStringLiteral("code"));
            code->Engine().SetShowText(true);
            code->GeometryChanged();
            design.AddFigure(std::move(code));
            continue;
        }
        auto text = MakeFigure<TText>(&doc, 3 + 57 / 2.0, 3 + 20 / 2.0, 57, 20);
        TFont font = text->Font();
        font.Name = QStringLiteral("DejaVu Sans");
        font.SetSize(10);
        font.Bold = font.Italic = false;
        text->SetFont(font);
        text->SetTextAlign(0, 0);
        text->SetText(QString::fromUtf8(a[0]) + "\r\n" + QString::fromUtf8(a[1]) + "\r\n" + QString::fromUtf8(a[2]));
        design.AddFigure(std::move(text));
        auto code = MakeFigure<TBarcode>(&doc, 3 + 50 / 2.0, 22 + 14 / 2.0, 50, 14);
        code->Engine().SetBarcodeType(1); // EAN-13
        code->Engine().SetCalcCheckDigit(true);
        code->Engine().SetText(QString::fromLatin1(a[3]));
        code->Engine().SetShowText(true);
        code->GeometryChanged();
        design.AddFigure(std::move(code));
    }
    TEtikettFiler(doc).SaveToFile(args[1]);
    return 0;
}
