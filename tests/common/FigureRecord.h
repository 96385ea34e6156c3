#pragma once

#include "figures/TFigureStream.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>

// A figure's record, as a label file stores it.
inline QByteArray FigureRecord(const TFigure& f) {
    TFigureStream s;
    f.WriteRecord(s);
    return s.Data();
}

// The figure a record reads back as, cast to T (null if it is not one); the record must read whole.
template <class T = TFigure> std::unique_ptr<T> ReadBack(const QByteArray& bytes, TFigureHost* host = nullptr) {
    TFigureStream s(bytes, host);
    std::unique_ptr<TFigure> f;
    EXPECT_TRUE(s.ReadFigureRecord(f));
    EXPECT_TRUE(s.AtEnd());
    return std::unique_ptr<T>(dynamic_cast<T*>(f.release()));
}
