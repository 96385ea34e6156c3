#include "figures/TFigure.h"

#include "figures/TFigureStream.h"

#include <cmath>

double NormalizeAngle(double a) {
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    if (a >= 360.0) // -1e-20 + 360 rounds to 360
        a = 0;
    return a;
}

TFigure::TFigure(TFigureHost* owner) : owner_(owner) {}

void TFigure::SetCenterX(double x) {
    centerX_ = x;
    GeometryChanged();
}

void TFigure::SetCenterY(double y) {
    centerY_ = y;
    GeometryChanged();
}

void TFigure::SetWidth(double w) {
    width_ = w < 0 || std::isnan(w) ? 0 : w;
    GeometryChanged();
}

void TFigure::SetHeight(double h) {
    height_ = h > 0 ? h : 0;
    GeometryChanged();
}

void TFigure::SetAngle(double a) {
    angle_ = NormalizeAngle(a);
    GeometryChanged();
}

void TFigure::WriteRecord(TFigureStream& stream) const {
    stream.WriteBlockByte(ClassByte());
    WriteFields(stream);
}

void TFigure::WriteFields(TFigureStream& stream) const {
    stream.WriteDouble(centerX_);
    stream.WriteDouble(centerY_);
    stream.WriteDouble(width_);
    stream.WriteDouble(height_);
    stream.WriteDouble(reserved1_);
    stream.WriteDouble(reserved2_);
    stream.WriteDouble(angle_);
}

void TFigure::ReadFields(TFigureStream& stream) {
    // Stored sizes and angles are taken as they are but for what would break drawing: a negative
    // size and an angle outside [0, 360) or not a number.
    centerX_ = stream.ReadDouble();
    centerY_ = stream.ReadDouble();
    const double w = stream.ReadDouble();
    const double h = stream.ReadDouble();
    width_ = w < 0 || std::isnan(w) ? 0 : w;
    height_ = h < 0 || std::isnan(h) ? 0 : h;
    reserved1_ = stream.ReadDouble();
    reserved2_ = stream.ReadDouble();
    const double a = stream.ReadDouble();
    angle_ = a >= 0 && a < 360 ? a : NormalizeAngle(a);
    GeometryChanged();
}

QJsonObject TFigure::Describe() const {
    QJsonObject o;
    o[QStringLiteral("class")] = QString::fromLatin1(ClassName());
    o[QStringLiteral("CenterX")] = centerX_;
    o[QStringLiteral("CenterY")] = centerY_;
    o[QStringLiteral("Width")] = width_;
    o[QStringLiteral("Height")] = height_;
    o[QStringLiteral("Angle")] = angle_;
    DescribeFields(o);
    return o;
}
