#pragma once

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <memory>

class TFigureHost;
class TFigureStream;

// The base of every element of a design: a box given by its centre, width and height and turned
// by Angle degrees about its centre (millimetres, y downward, positive angles clockwise).
class TFigure {
public:
    // In-memory class codes (the file uses class bytes, see ClassByte).
    enum : uint8_t { KindFigure = 0 };

    explicit TFigure(TFigureHost* owner);
    virtual ~TFigure() = default;
    TFigure(const TFigure&) = delete;
    TFigure& operator=(const TFigure&) = delete;

    TFigureHost* Owner() const { return owner_; }
    uint8_t Kind() const { return kind_; }
    // The class name as the program calls it ("TRechteck") and its byte in label files.
    virtual const char* ClassName() const { return "TFigure"; }
    virtual uint8_t ClassByte() const { return 2; }

    double CenterX() const { return centerX_; }
    double CenterY() const { return centerY_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    double Angle() const { return angle_; }
    double Reserved1() const { return reserved1_; }
    double Reserved2() const { return reserved2_; }

    void SetCenterX(double x);
    void SetCenterY(double y);
    void SetWidth(double w);  // a negative width is stored as 0
    void SetHeight(double h); // a height not above 0 is stored as 0
    void SetAngle(double a);  // reduced into [0, 360); a value that is not finite becomes 0

    // Record: the class byte, then the fields of every class level from the base down.
    void WriteRecord(TFigureStream& stream) const;
    virtual void WriteFields(TFigureStream& stream) const;
    virtual void ReadFields(TFigureStream& stream);

    // The figure as the command-line tool's "info" shows it: class, geometry and own fields.
    QJsonObject Describe() const;

protected:
    // Derived state (transforms, corner points) follows every change of centre, size or angle.
    virtual void GeometryChanged() {}
    // Adds the class's own fields to Describe().
    virtual void DescribeFields(QJsonObject&) const {}

    uint8_t kind_ = KindFigure;

private:
    TFigureHost* owner_;
    double centerX_ = 0, centerY_ = 0, width_ = 0, height_ = 0;
    double reserved1_ = 0, reserved2_ = 0;
    double angle_ = 0;
};

// Reduces an angle into [0, 360); values that are not finite become 0.
double NormalizeAngle(double a);
