/*
 * Geometry setters, each going through Store, which writes the field and raises Changed only when
 * the value differs; nothing here ever clears Changed.
 */
#include "barcode/TMMPos.h"

namespace {
void Store(float& field, float v, bool& changed) {
    if (field != v) {
        field = v;
        changed = true;
    }
}
} // namespace

void TMMPos::SetCenterX(float v) {
    Store(CenterX, v, Changed);
}

void TMMPos::SetCenterY(float v) {
    Store(CenterY, v, Changed);
}

void TMMPos::SetHeight(float v) {
    Store(Height, v, Changed);
}

void TMMPos::SetWidth(float v) {
    Store(Width, v, Changed);
}
