// CSV data (files, pipes) is untrusted: any bytes must open or be refused with a message naming
// the place, and what opened must read the same records going forward and going to a record.
#include "records/TCsvRecordSource.h"
#include "records/TDBValueFormatter.h"
#include "records/TRecordSourceError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the options: detected or given delimiter and encoding, a filter.
    const uint8_t choice = data[0];
    CsvOptions options;
    static constexpr char kDelimiters[] = {0, ',', ';', '\t'};
    options.Delimiter = kDelimiters[choice & 3];
    options.Encoding = TextEncoding((choice >> 2) % 3);
    if (choice & 0x10)
        options.Filter.Conditions = {{QStringLiteral("a"), FilterOperator::Contains, QStringLiteral("x")}};
    if (choice & 0x20)
        options.Filter.Conditions.push_back({QStringLiteral("b"), FilterOperator::Greater, QStringLiteral("5")});
    options.Filter.MatchAll = !(choice & 0x40);
    // Small limits reach the limit checks with small inputs.
    options.Limits.MaxFieldBytes = 512;
    options.Limits.MaxRecordBytes = 2048;
    options.Limits.MaxFields = 64;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    std::unique_ptr<TCsvRecordSource> source;
    try {
        source = TCsvRecordSource::FromBytes(bytes, QStringLiteral("fuzz.csv"), options);
    } catch (const TRecordSourceError& e) {
        if (e.Origin() != QStringLiteral("fuzz.csv")) std::abort();
        return 0;
    }
    if (source->Fields().empty() || source->RecordCount() < 0) std::abort();

    // Forward through every record, remembering one in the middle.
    const qint64 middle = source->RecordCount() / 2 + 1;
    QStringList remembered;
    qint64 seen = 0;
    for (source->First(); !source->Eof(); source->Next()) {
        if (++seen != source->RecordNumber()) std::abort();
        for (int i = 0; i < int(source->Fields().size()); ++i) {
            const TRecordField field(*source, i);
            source->SetFieldTag(i, i % 16);
            TDBValueFormatter::Instance().FormatField(field);
            if (seen == middle) remembered << field.Text();
        }
    }
    if (seen != source->RecordCount()) std::abort();

    // Going there directly reads the same values.
    if (seen > 0) {
        source->SetRecordNumber(middle);
        for (int i = 0; i < int(source->Fields().size()); ++i)
            if (source->FieldText(i) != remembered.value(i)) std::abort();
    }
    return 0;
}
