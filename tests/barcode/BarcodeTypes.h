#pragma once

#include <cstdint>

// The stored barcode type values, by name, for the tests' tables.
enum : uint8_t {
    kEan8 = 0,
    kEan13 = 1,
    kEan128 = 2,
    kCode25 = 3,
    kCode25I = 4,
    kCode128 = 5,
    kCode39 = 6,
    kCodabar = 7,
    kCode93 = 8,
    kItf14 = 9,
    kUpcA = 10,
    kUpcE = 11
};
