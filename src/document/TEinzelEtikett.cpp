#include "document/TEinzelEtikett.h"

TFigure& TEinzelEtikett::AddFigure(std::unique_ptr<TFigure> figure) {
    figures_.push_back(std::move(figure));
    return *figures_.back();
}
