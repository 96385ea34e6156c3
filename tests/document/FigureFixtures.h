/*
 * Builds the figures and fills that BasicFiguresFileTest writes and compares with a committed
 * file, so any change to values or order changes the expected bytes. Gradient and BitmapFill make
 * self-contained fill values. AddEveryFigureKind adds the figures in a fixed order, which the
 * tests rely on when they check by index.
 */
#pragma once

// A design holding every basic figure class and every kind of fill, as the program writes it.

#include "common/MakeFigure.h"
#include "document/TEinzelEtikett.h"
#include "figures/TEllipse.h"
#include "figures/TFigureGroup.h"
#include "figures/TLinie.h"
#include "figures/TRechteck.h"
#include "platform/ColorRef.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <memory>

namespace fixtures {

// The default palette is cleared first, so only the three stops at 0, 60 and 100 are stored.
inline TFillData Gradient(TGradienttyp type, double angle) {
    TFillData fill;
    fill.SetKind(TFillData::KindGradient);
    fill.SetGradientType(type);
    fill.Palette().Clear();
    fill.Palette().Add(0, MakeColorRef(255, 200, 0));
    fill.Palette().Add(60, MakeColorRef(220, 30, 60));
    fill.Palette().Add(100, MakeColorRef(40, 40, 160));
    fill.SetWinkel(float(angle));
    fill.SetAbstandX(0.3f);
    fill.SetAbstandY(0.6f);
    return fill;
}

// An 8 x 8 white image with green 4 x 4 squares at top-left and bottom-right, stored as BMP bytes
// in memory.
inline TFillData BitmapFill(uint8_t mode) {
    QImage image(8, 8, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 4, 4, QColor(0, 128, 0));
    painter.fillRect(4, 4, 4, 4, QColor(0, 128, 0));
    // Painting is ended before the image is encoded.
    painter.end();
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // The fill keeps the encoded BMP bytes; the QImage is not kept.
    TFillData fill;
    fill.SetKind(TFillData::KindBitmap);
    fill.SetBitmapBytes(bmp);
    fill.SetBitmapMode(mode);
    return fill;
}

// Lines, rectangles with each fill kind and gradient type, ellipses, and a group holding a
// group, spread over a 120 x 120 mm area.
inline void AddEveryFigureKind(TEinzelEtikett& design, TFigureHost* host) {
    auto line = MakeFigure<TLinie>(host, 60, 10, 100, 8);
    line->SetLineWidth(0.8f);
    line->SetLineColor(MakeColorRef(200, 0, 0));
    design.AddFigure(std::move(line));
    auto dashed = MakeFigure<TLinie>(host, 60, 16, 100, 0);
    dashed->SetLineStyle(TLinePen::StyleDash);
    design.AddFigure(std::move(dashed));

    auto plain = MakeFigure<TRechteck>(host, 20, 35, 25, 15); // no fill
    design.AddFigure(std::move(plain));
    auto solid = MakeFigure<TRechteck>(host, 50, 35, 25, 15);
    solid->SetFillColor(MakeColorRef(90, 170, 255));
    solid->SetAngle(20);
    solid->SetRandLinks(2);
    solid->SetRandUnten(0.5);
    design.AddFigure(std::move(solid));
    auto bitmap = MakeFigure<TRechteck>(host, 85, 35, 25, 15);
    bitmap->SetFill(BitmapFill(TFillData::BitmapTile));
    design.AddFigure(std::move(bitmap));
    auto stretched = MakeFigure<TEllipse>(host, 110, 35, 15, 15);
    stretched->SetFill(BitmapFill(TFillData::BitmapStretch));
    design.AddFigure(std::move(stretched));

    // The five gradient types in turn. Rectangle i sits at x = 14 + 23i (14, 37, 60, 83, 106) with
    // angle 30i (0 to 120).
    const TGradienttyp types[] = {gtLinear, gtRadial, gtKegel, gtRect, gtLinearDoppelt};
    for (int i = 0; i < 5; ++i) {
        auto r = MakeFigure<TRechteck>(host, 14 + 23 * i, 62, 20, 20);
        r->SetFill(Gradient(types[i], 30.0 * i));
        r->SetLineWidth(0);
        design.AddFigure(std::move(r));
    }

    auto ellipse = MakeFigure<TEllipse>(host, 30, 92, 40, 20);
    ellipse->SetFill(Gradient(gtRadial, 0));
    ellipse->SetLineWidth(0.5f);
    ellipse->SetAngle(30);
    design.AddFigure(std::move(ellipse));

    // The inner group (a green rectangle and an ellipse, free rotation off) goes into the outer
    // group with a falling line. The outer group is turned 15 degrees and added last, as figure
    // 12.
    auto inner = MakeFigure<TFigureGroup>(host, 90, 100, 20, 10);
    auto a = MakeFigure<TRechteck>(host, 85, 100, 10, 10);
    a->SetFillColor(MakeColorRef(0, 160, 0));
    inner->Members().Add(std::move(a));
    inner->Members().Add(MakeFigure<TEllipse>(host, 95, 100, 10, 10));
    inner->SetFreeRotation(false);
    auto outer = MakeFigure<TFigureGroup>(host, 85, 95, 40, 30);
    outer->Members().Add(std::move(inner));
    auto c = MakeFigure<TLinie>(host, 85, 85, 40, 5);
    c->SetFalling(true);
    outer->Members().Add(std::move(c));
    outer->SetAngle(15);
    design.AddFigure(std::move(outer));
}

} // namespace fixtures
