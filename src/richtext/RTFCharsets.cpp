#include "richtext/RTFCharsets.h"

#include "platform/Win1252.h"

#include <QByteArray>
#include <cerrno>
#include <iconv.h>

const char* CharsetCodePage(int charset) {
    switch (charset) {
    case CharsetMac:
        return "MACINTOSH";
    case CharsetShiftJis:
        return "CP932";
    case CharsetHangul:
        return "CP949";
    case CharsetJohab:
        return "JOHAB";
    case CharsetGb2312:
        return "CP936";
    case CharsetBig5:
        return "CP950";
    case CharsetGreek:
        return "CP1253";
    case CharsetTurkish:
        return "CP1254";
    case CharsetVietnamese:
        return "CP1258";
    case CharsetHebrew:
        return "CP1255";
    case CharsetArabic:
        return "CP1256";
    case CharsetBaltic:
        return "CP1257";
    case CharsetRussian:
        return "CP1251";
    case CharsetThai:
        return "CP874";
    case CharsetEastEurope:
        return "CP1250";
    case CharsetOem:
        return "CP437";
    default:
        return nullptr;
    }
}

namespace {

// iconv into UTF-16 (little endian, no byte-order mark); an undecodable byte becomes U+FFFD and
// decoding goes on after it. False when the code page is not available.
bool DecodeWithIconv(QByteArrayView bytes, const char* codePage, QString& out) {
    iconv_t cd = iconv_open("UTF-16LE", codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    QByteArray input(bytes.data(), bytes.size());
    char* in = input.data();
    size_t inLeft = size_t(input.size());
    // Every input byte gives at most one UTF-16 code unit pair.
    QByteArray output(qsizetype(inLeft * 4 + 8), '\0');
    char* outPtr = output.data();
    size_t outLeft = size_t(output.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1)) break;
        if (errno == E2BIG) break; // cannot happen with the size above
        // An invalid or incomplete sequence: one replacement character, then the next byte.
        if (outLeft < 2) break;
        *outPtr++ = char(0xFD);
        *outPtr++ = char(0xFF);
        outLeft -= 2;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    iconv_close(cd);
    const qsizetype units = (output.size() - qsizetype(outLeft)) / 2;
    out = QString(reinterpret_cast<const QChar*>(output.constData()), units);
    return true;
}

} // namespace

QString DecodeCharsetBytes(QByteArrayView bytes, int charset) {
    if (bytes.isEmpty()) return {};
    if (charset == CharsetSymbol) return QString::fromLatin1(bytes.data(), bytes.size());
    if (const char* codePage = CharsetCodePage(charset)) {
        QString text;
        if (DecodeWithIconv(bytes, codePage, text)) return text;
    }
    return FromWin1252(QByteArray(bytes.data(), bytes.size()));
}

QByteArray StoredRTFBytes(const QString& rtf) {
    return ToWin1252(rtf);
}
