/*
 * Maps pixels of turned pictures by composing scale, rotation and translation into a float matrix
 * for row vectors. On the first use after any change it derives the inverse and 12-bit fixed-point
 * copies of both. Every composing call clears prepared_, and MapPixel and MapPixelInverse call
 * Prepare lazily, so the matrix may change at any time. Fixed and FixedInv are current only after
 * Prepare or a map call.
 */
#include "render/TTransformation.h"
#include "platform/Angles.h"

#include "platform/Rounding.h"

#include <cmath>
#include <cstring>

namespace {

int32_t Wrap32(int64_t v) {
    // Keeps the low 32 bits of the 64-bit value and reads them as signed.
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// (a + b + c + 2047) >> 12 in 32-bit arithmetic, wrapping as the pixel loops always have.
int32_t FixedMap(int32_t x, int32_t fx, int32_t y, int32_t fy, int32_t f0) {
    // Each product and the final sum are cut back to 32 bits separately. Adding 2047 before the
    // shift rounds to nearest with halves going down: at scale 0.5 (2048), x = 3 gives (6144 +
    // 2047) >> 12 = 1 and x = -3 gives -2.
    const int32_t sum =
        Wrap32(int64_t(Wrap32(int64_t(x) * fx)) + int64_t(Wrap32(int64_t(y) * fy)) + int64_t(f0) + 2047);
    return sum >> 12; // arithmetic shift (rounds toward minus infinity)
}
} // namespace

void TTransformation::Reset() {
    const float id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::memcpy(m_, id, sizeof m_);
    std::memcpy(inv_, id, sizeof inv_);
    std::memset(fixed_, 0, sizeof fixed_);
    std::memset(fixedInv_, 0, sizeof fixedInv_);
    // The zeroed fixed values are never used as they stand, because the cleared flag makes the
    // next map call prepare them.
    prepared_ = false;
}

void TTransformation::Multiply(const float r[3][3]) {
    float out[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = m_[i][0] * r[0][j] + m_[i][1] * r[1][j] + m_[i][2] * r[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m_[i][j] = out[i][j];
    prepared_ = false;
}

void TTransformation::Rotate(float angle, float cx, float cy) {
    // A centre of (0, 0) skips the translations, which would cancel anyway.
    const bool about = cx != 0 || cy != 0;
    if (about) Translate(-cx, -cy);
    const double a = angle * kDegToRad;
    const float c = float(std::cos(a)), s = float(std::sin(a));
    const float r[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
    Multiply(r);
    if (about) Translate(cx, cy);
}

void TTransformation::Scale(float sx, float sy) {
    const float s[3][3] = {{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}};
    Multiply(s);
}

void TTransformation::Translate(float dx, float dy) {
    // The offset sits in the third row, which only row vectors pick up.
    const float t[3][3] = {{1, 0, 0}, {0, 1, 0}, {dx, dy, 1}};
    Multiply(t);
}

void TTransformation::Prepare() {
    const auto& m = m_;
    const double det = double(m[0][0]) * (double(m[1][1]) * m[2][2] - double(m[1][2]) * m[2][1]) -
                       double(m[0][1]) * (double(m[1][0]) * m[2][2] - double(m[1][2]) * m[2][0]) +
                       double(m[0][2]) * (double(m[1][0]) * m[2][1] - double(m[1][1]) * m[2][0]);
    // Nearly singular matrices, for example after Scale(0, 1), get the identity as inverse.
    // MapPixelInverse then returns points unchanged instead of dividing by a tiny determinant.
    if (std::fabs(det) < 0.00001) {
        const float id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        std::memcpy(inv_, id, sizeof inv_);
    } else {
        const double adj[3][3] = {{double(m[1][1]) * m[2][2] - double(m[1][2]) * m[2][1],
                                   double(m[0][2]) * m[2][1] - double(m[0][1]) * m[2][2],
                                   double(m[0][1]) * m[1][2] - double(m[0][2]) * m[1][1]},
                                  {double(m[1][2]) * m[2][0] - double(m[1][0]) * m[2][2],
                                   double(m[0][0]) * m[2][2] - double(m[0][2]) * m[2][0],
                                   double(m[0][2]) * m[1][0] - double(m[0][0]) * m[1][2]},
                                  {double(m[1][0]) * m[2][1] - double(m[1][1]) * m[2][0],
                                   double(m[0][1]) * m[2][0] - double(m[0][0]) * m[2][1],
                                   double(m[0][0]) * m[1][1] - double(m[0][1]) * m[1][0]}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                inv_[i][j] = float(adj[i][j] / det);
    }
    // Only the first two columns are kept. Reset, Scale, Rotate and Translate leave the third
    // column at 0, 0, 1, and FixedMap never reads it. Example: cos 45 = 0.70711 becomes 2896.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            fixed_[i][j] = RoundHalfEven(double(m_[i][j]) * 4096.0);
            fixedInv_[i][j] = RoundHalfEven(double(inv_[i][j]) * 4096.0);
        }
    prepared_ = true;
}

QPoint TTransformation::MapPixel(int32_t x, int32_t y) {
    if (!prepared_) Prepare();
    return QPoint(FixedMap(x, fixed_[0][0], y, fixed_[1][0], fixed_[2][0]),
                  FixedMap(x, fixed_[0][1], y, fixed_[1][1], fixed_[2][1]));
}

QPoint TTransformation::MapPixelInverse(int32_t x, int32_t y) {
    if (!prepared_) Prepare();
    return QPoint(FixedMap(x, fixedInv_[0][0], y, fixedInv_[1][0], fixedInv_[2][0]),
                  FixedMap(x, fixedInv_[0][1], y, fixedInv_[1][1], fixedInv_[2][1]));
}
