#pragma once

#include <QPoint>
#include <cstdint>

// Pixel mapping for turned pictures: a 3 x 3 single-precision matrix applied to row vectors
// (x' = x*M00 + y*M10 + M20, y' = x*M01 + y*M11 + M21), with 12-bit fixed-point copies of the
// matrix and its inverse prepared once for the pixel loops.
class TTransformation {
public:
    TTransformation() { Reset(); }

    void Reset();
    // M := M * R; about (cx, cy) when either is non-zero.
    void Rotate(float angle, float cx = 0, float cy = 0);
    void Scale(float sx, float sy);
    void Translate(float dx, float dy);
    // Computes the inverse (identity when |det| < 0.00001) and the fixed-point values.
    void Prepare();
    bool Prepared() const { return prepared_; }
    // (x*F(M00) + y*F(M10) + F(M20) + 2047) >> 12, likewise for y; prepares first when needed.
    QPoint MapPixel(int32_t x, int32_t y);
    QPoint MapPixelInverse(int32_t x, int32_t y);

    float M(int row, int col) const { return m_[row][col]; }
    float Inv(int row, int col) const { return inv_[row][col]; }
    // Fixed-point elements (value * 4096 rounded) of the forward matrix and its inverse; valid
    // after Prepare. Index by (row, col) with rows 0..2 and cols 0..1.
    int32_t Fixed(int row, int col) const { return fixed_[row][col]; }
    int32_t FixedInv(int row, int col) const { return fixedInv_[row][col]; }

private:
    void Multiply(const float r[3][3]);

    float m_[3][3];
    float inv_[3][3];
    int32_t fixed_[3][2];
    int32_t fixedInv_[3][2];
    bool prepared_ = false;
};
