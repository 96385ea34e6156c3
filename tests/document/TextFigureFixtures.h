/*
 * Builds one figure of each text class with fixed positions and properties and adds them to a
 * design, so the file test can compare the written bytes with a committed file. AddEveryTextKind
 * first adds a field so the field text can refer to its id. It then adds the figures in a fixed
 * order, which the file test checks class by class. RingText sets up the rotating rich text shared
 * by the two ring texts: font, text, circle style and alignment.
 */
#pragma once

// A CD sheet's design holding every text figure class, as the program writes it: text along the
// top and the bottom of a CD ring, rich text in three fonts, a turned framed box, a symbol, a field
// text, a counter, and the plain text and circle text that the tools of old made.

#include "common/MakeFigure.h"
#include "document/TEinzelEtikett.h"
#include "figures/TCharSymbol.h"
#include "figures/TFieldText.h"
#include "figures/TRTFText.h"
#include "figures/TRotateRTFText.h"
#include "figures/TRotateText.h"
#include "figures/TText.h"
#include "figures/TZaehlerfeld.h"
#include "platform/ColorRef.h"
#include "richtext/RTFDocument.h"

namespace fixtures {

// This rich text has three fonts in its font table and three colours, with bold, italic,
// underline, escaped characters and a field instruction. SetRTF takes it as it stands.
inline const char* const kThreeFonts =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}"
    "{\\f2\\fmodern\\fcharset0 Courier New;}}{\\colortbl;\\red200\\green0\\blue0;\\red0\\green90\\blue180;"
    "\\red0\\green130\\blue0;}\\pard\\qc\\plain\\f0\\fs32\\b\\cf1 Kartello \\plain\\f1\\fs32\\i\\cf2 Label\\par"
    "\\pard\\qc\\plain\\f2\\fs20\\cf3 mono 12345\\plain\\f0\\fs20  und \\ul unterstrichen\\ulnone\\par"
    "\\pard\\qc\\plain\\f1\\fs18 Gr\\'fc\\'dfe {\\field{\\*\\fldinst Titel}{\\fldrslt <Titel>}}}";

// The figure is centred at (148, 230) in a square box whose width and height are both size. The
// two ring texts differ only in their text and in circle style 0 or 1.
inline std::unique_ptr<TRotateRTFText> RingText(TFigureHost* host, const QString& text, int style, double size) {
    auto ring = MakeFigure<TRotateRTFText>(host, 148, 230, size, size);
    TRTFProperty font;
    font.Size = 16;
    font.Style = TRTFProperty::Bold;
    font.Color = QColor(20, 60, 140);
    ring->SetCharProperty(font);
    ring->SetPlainText(text);
    ring->SetCircleStyle(style);
    ring->SetTextAlign(1, 1);
    return ring;
}

inline void AddEveryTextKind(TEinzelEtikett& design, TFigureHost* host) {
    // The id returned here is what the field text refers to further down, so the field has to
    // exist before that figure is built.
    const QString title = design.AddField(QStringLiteral("Titel"), QStringLiteral("Sommerhits 2026"));

    design.AddFigure(RingText(host, QStringLiteral("KARTELLO LABEL - SOMMER 2026"), 0, 112));
    design.AddFigure(RingText(host, QStringLiteral("Track 1 bis Track 12"), 1, 112));

    auto symbol = MakeFigure<TCharSymbol>(host, 148, 200, 14, 14);
    symbol->SetSymbol(QStringLiteral("D050000L"), U'H');
    symbol->SetFillColor(MakeColorRef(230, 170, 0));
    symbol->SetLineColor(MakeColorRef(120, 60, 0));
    design.AddFigure(std::move(symbol));

    auto fonts = MakeFigure<TRTFText>(host, 42.5, 258, 66, 34);
    fonts->SetRTF(QString::fromLatin1(kThreeFonts));
    // The character property is taken from the first character of the parsed text, so the figure's
    // font matches the start of its text.
    fonts->SetCharProperty(FirstCharProperty(fonts->RTF()));
    design.AddFigure(std::move(fonts));

    auto turned = MakeFigure<TRTFText>(host, 169.5, 148.5, 50, 14);
    TRTFProperty serif;
    serif.Name = QStringLiteral("Times New Roman");
    serif.Size = 14;
    serif.Style = TRTFProperty::Italic;
    turned->SetCharProperty(serif);
    turned->SetPlainText(QStringLiteral("Gedreht und gerahmt"));
    // The angle, corner, line and fill settings make this a turned, framed and filled box, so
    // those properties appear in the written file.
    turned->SetAngle(8);
    turned->SetCornerStyle(2);
    turned->SetCornerRadius(3.5f);
    turned->SetLineStyle(TLinePen::StyleSolid);
    turned->SetLineWidth(0.4f);
    turned->SetLineColor(MakeColorRef(0, 120, 0));
    turned->SetFillColor(MakeColorRef(235, 250, 235));
    design.AddFigure(std::move(turned));

    auto field = MakeFigure<TFieldText>(host, 42.5, 22, 66, 12);
    field->SetFieldId(title);
    design.AddFigure(std::move(field));

    auto counter = MakeFigure<TZaehlerfeld>(host, 42.5, 42, 40, 10);
    counter->SetPrefix(QStringLiteral("Nr. "));
    counter->SetDigits(3);
    counter->SetValue(7);
    design.AddFigure(std::move(counter));

    auto plain = MakeFigure<TText>(host, 148, 60, 70, 20);
    // This plain TText holds a {lfdNr} placeholder and a CR LF line break. The file test expects
    // it to come back as a TRTFText, and the circle text below to come back as a TRotateRTFText.
    plain->SetText(QStringLiteral("Klartext {lfdNr}\r\nzweite Zeile"));
    design.AddFigure(std::move(plain));
    auto circle = MakeFigure<TRotateText>(host, 64, 148.5, 104, 104);
    circle->SetText(QStringLiteral("Kreistext der alten Art"));
    design.AddFigure(std::move(circle));
}

} // namespace fixtures
