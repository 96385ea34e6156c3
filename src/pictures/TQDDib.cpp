/*
 * Holds the picture of a filter dialog's image. SetDIB stores it and caches its header, shrinking
 * oversized pictures, then calls OnChange. Draw scales the picture into a rectangle.
 */
#include "pictures/TQDDib.h"

#include "platform/BusyIndicator.h"
#include "platform/DIBImaging.h"
#include "platform/ImagingError.h"

#include <QPainter>
#include <QtDebug>
#include <cmath>

void TQDDib::SetDIB(TPackedDIB dib) {
    dib_ = std::move(dib);
    header_ = DIBInfo(dib_);
    // Only positive sizes and depths are reduced; others are kept as given.
    if (dib_.Bytes().size() > LargeBytes && header_.biWidth > 0 && header_.biHeight > 0 && header_.biBitCount > 0) {
        // About LargeBytes of pixels at the picture's own aspect and depth.
        const double width = header_.biWidth, height = header_.biHeight;
        // Since 3900² equals LargeBytes, width × height × bits / 8 comes out near LargeBytes. A
        // 24-bit 6000 × 4000 picture becomes 2757 × 1838, about 15.2 million bytes.
        const int newWidth = int(std::sqrt(width / height * 8 / header_.biBitCount) * 3900);
        const int newHeight = int(newWidth * height / width);
        if (newWidth > 0 && newHeight > 0) {
            BusyScope busy;
            try {
                dib_ = StretchDIB(dib_, newWidth, newHeight);
                header_ = DIBInfo(dib_);
            } catch (const TImagingError& e) {
                qWarning("picture not reduced: %s", e.what()); // the full picture still works, only slower
            }
        }
    }
    // OnChange is called in every case, including after a failed reduction.
    if (OnChange) OnChange();
}

void TQDDib::Draw(QPainter& painter, const QRect& rectangle) const {
    if (dib_.IsEmpty() || rectangle.width() <= 0 || rectangle.height() <= 0) return;
    // Either side being smaller selects the reducing path; a failed reduction leaves that
    // rectangle undrawn.
    if (rectangle.width() < Width() || rectangle.height() < Height()) {
        try {
            const TPackedDIB reduced = StretchDIB(dib_, rectangle.width(), rectangle.height());
            painter.drawImage(rectangle.topLeft(), BitmapFromDIB(reduced));
        } catch (const TImagingError& e) {
            qWarning("picture not drawn: %s", e.what());
        }
        return;
    }
    painter.drawImage(rectangle.topLeft(), StretchDIBImage(dib_, QRect(0, 0, Width(), Height()), rectangle.size()));
}
