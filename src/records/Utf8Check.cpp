/*
 * Checks UTF-8 by walking lead bytes. ASCII runs are skipped eight bytes at a time. Each lead byte
 * fixes how many continuation bytes follow and narrows the range of the first one.
 */
#include "records/Utf8Check.h"

#include <cstdint>
#include <cstring>

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Eight ASCII bytes at a time while there are some.
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            // A set high bit in any of the eight bytes stops the fast path. memcpy reads the word
            // without needing alignment.
            if (word & 0x8080808080808080ull) break;
            p += 8;
        }
        if (p == end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned char low = 0x80, high = 0xbf; // allowed range of the second byte
        // C0, C1 and F5 to FF are never lead bytes, and a stray continuation byte (80 to BF) is
        // rejected too.
        if (c >= 0xc2 && c <= 0xdf) {
            more = 1;
        } else if (c >= 0xe0 && c <= 0xef) {
            more = 2;
            // E0 needs A0 or more to rule out overlong forms, and ED stops at 9F to exclude
            // surrogates.
            if (c == 0xe0) low = 0xa0;
            if (c == 0xed) high = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3;
            // F0 needs 90 or more to rule out overlong forms, and F4 stops at 8F to cap values at
            // U+10FFFF.
            if (c == 0xf0) low = 0x90;
            if (c == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        // A truncated sequence fails: an E2 with only two bytes left has more == 2 and end - p ==
        // 2.
        if (end - p <= more) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i <= more; ++i)
            if ((p[i] & 0xc0) != 0x80) return false;
        p += more + 1;
    }
    return true;
}
