/*
 * Writes a TRecordConnection as settings bytes and reads them back. The layout is a 4-byte
 * signature, a version byte, and entries of a key byte, a 4-byte little-endian size and the
 * payload. Filter conditions and field tags nest the same entry layout inside their payload.
 * ConnectionWriter builds entries, and ConnectionReader walks them with each size checked against
 * the bytes left. The decoders check payload sizes and limits, and every problem ends in
 * ConnectionDamaged, which throws AppError. Entries may come in any order: a repeated single value
 * keeps its last entry, while conditions and field tags accumulate.
 */
#include "records/TRecordConnection.h"

#include "platform/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace {

// ReadConnectionSettings refuses any bytes that do not start with these four.
constexpr char kConnectionSignature[4] = {'K', 'L', 'D', 'C'};
// A reader accepts this version or a lower one and refuses a higher one.
constexpr uint8_t kConnectionVersion = 1;
// These limits bound what damaged bytes can make the reader allocate: the whole blob, each text,
// and the counts of conditions and field tags.
constexpr qsizetype kMaxConnectionBytes = 1 << 20;
constexpr qsizetype kMaxConnectionText = 64 * 1024;
constexpr size_t kMaxConnectionConditions = 100;
constexpr size_t kMaxConnectionTags = 10000;

// Entry keys. A reader skips keys it does not know, so later versions may add entries.
enum ConnectionKey : uint8_t {
    kKeyKind = 1,
    kKeyAbsolutePath = 2,
    kKeyRelativePath = 3,
    kKeyTable = 4,
    kKeyDelimiter = 5,
    kKeyEncoding = 6,
    kKeyMatchAll = 7,
    kKeyCondition = 8, // nested: field, operator, value
    kKeyRange = 9,
    kKeyFieldTag = 10, // nested: field, tag
};
enum ConnectionNestedKey : uint8_t {
    kNestedField = 1,
    kNestedOperator = 2,
    kNestedValue = 3,
    kNestedTag = 4,
};

class ConnectionWriter {
public:
    // Byte(kKeyKind, 3) appends six bytes: key 1, size 1 as 01 00 00 00, and payload 03.
    void Entry(uint8_t key, const QByteArray& payload) {
        bytes_.append(char(key));
        const quint32 size = qToLittleEndian(quint32(payload.size()));
        bytes_.append(reinterpret_cast<const char*>(&size), 4);
        bytes_.append(payload);
    }
    void Text(uint8_t key, const QString& text) { Entry(key, text.toUtf8()); }
    void Byte(uint8_t key, uint8_t value) { Entry(key, QByteArray(1, char(value))); }
    void Integer(uint8_t key, qint32 value) {
        const qint32 le = qToLittleEndian(value);
        Entry(key, QByteArray(reinterpret_cast<const char*>(&le), 4));
    }
    // A reference, so the signature and version can be appended raw before the first entry, and a
    // nested writer's bytes can become one entry's payload.
    QByteArray& Bytes() { return bytes_; }

private:
    QByteArray bytes_;
};

// Being noreturn, it can end a branch of a function that must otherwise return a value.
[[noreturn]] void ConnectionDamaged(const QString& why) {
    throw AppError(QStringLiteral("The document's data connection cannot be read: %1.").arg(why));
}

// Walks the entries of a byte range; every size is checked against the bytes left.
class ConnectionReader {
public:
    ConnectionReader(const QByteArray& bytes, qsizetype from) : bytes_(bytes), at_(from) {}
    // Returns false only when the walk ends exactly at the last byte; fewer than 5 bytes left
    // means a header is cut off.
    bool Next(uint8_t& key, QByteArray& payload) {
        if (at_ >= bytes_.size()) return false;
        if (bytes_.size() - at_ < 5) ConnectionDamaged(QStringLiteral("an entry is cut off"));
        key = uint8_t(bytes_.at(at_));
        const quint32 size = qFromLittleEndian<quint32>(bytes_.constData() + at_ + 1);
        at_ += 5;
        // The comparison is made in 64 bits, so a stored size near 4 GiB cannot wrap around the
        // bytes left.
        if (size > quint64(bytes_.size() - at_)) ConnectionDamaged(QStringLiteral("an entry is longer than the data"));
        payload = bytes_.mid(at_, qsizetype(size));
        at_ += qsizetype(size);
        return true;
    }

private:
    // A reference: the bytes must outlive the reader, and a nested reader reads a payload that
    // stays in the caller's scope.
    const QByteArray& bytes_;
    qsizetype at_;
};

QString ConnectionText(const QByteArray& payload) {
    if (payload.size() > kMaxConnectionText) ConnectionDamaged(QStringLiteral("a text is too long"));
    // Invalid UTF-8 is not refused: QString::fromUtf8 replaces such bytes.
    return QString::fromUtf8(payload);
}

uint8_t ConnectionByte(const QByteArray& payload) {
    if (payload.size() != 1) ConnectionDamaged(QStringLiteral("a value has the wrong size"));
    return uint8_t(payload.at(0));
}

qint32 ConnectionInteger(const QByteArray& payload) {
    if (payload.size() != 4) ConnectionDamaged(QStringLiteral("a value has the wrong size"));
    return qFromLittleEndian<qint32>(payload.constData());
}

} // namespace

// The kind, encoding and MatchAll are always written; a path, table and delimiter only when set;
// the range only for Numbers.
QByteArray WriteConnectionSettings(const TRecordConnection& connection, const QString& documentFolder) {
    ConnectionWriter out;
    out.Bytes().append(kConnectionSignature, 4);
    out.Bytes().append(char(kConnectionVersion));
    out.Byte(kKeyKind, uint8_t(connection.Kind));
    if (!connection.Path.isEmpty()) {
        // absoluteFilePath resolves a relative path against the current directory.
        const QString absolute = QFileInfo(connection.Path).absoluteFilePath();
        out.Text(kKeyAbsolutePath, absolute);
        // A document folder /a/labels and data /a/data/x.csv store "../data/x.csv".
        if (!documentFolder.isEmpty()) out.Text(kKeyRelativePath, QDir(documentFolder).relativeFilePath(absolute));
    }
    if (!connection.Table.isEmpty()) out.Text(kKeyTable, connection.Table);
    if (connection.Delimiter) out.Byte(kKeyDelimiter, uint8_t(connection.Delimiter));
    out.Byte(kKeyEncoding, uint8_t(connection.Encoding));
    out.Byte(kKeyMatchAll, connection.Filter.MatchAll ? 1 : 0);
    for (const TFilterCondition& condition : connection.Filter.Conditions) {
        ConnectionWriter nested;
        nested.Text(kNestedField, condition.Field);
        // The operator is stored by its key text, so stored settings do not depend on the enum's
        // numbering.
        nested.Text(kNestedOperator, QLatin1String(FilterOperatorInfo(condition.Operator).Key));
        nested.Text(kNestedValue, condition.Value);
        out.Entry(kKeyCondition, nested.Bytes());
    }
    if (connection.Kind == RecordSourceKind::Numbers) out.Text(kKeyRange, connection.Range.Text());
    for (const auto& [field, tag] : connection.FieldTags) {
        ConnectionWriter nested;
        nested.Text(kNestedField, field);
        nested.Integer(kNestedTag, tag);
        out.Entry(kKeyFieldTag, nested.Bytes());
    }
    return out.Bytes();
}

TRecordConnection ReadConnectionSettings(const QByteArray& bytes, const QString& documentFolder) {
    // The signature is checked before the size, so foreign bytes get the "not written by this
    // program" message.
    if (bytes.size() < 5 || !bytes.startsWith(QByteArray(kConnectionSignature, 4)))
        ConnectionDamaged(QStringLiteral("they were not written by this program"));
    if (bytes.size() > kMaxConnectionBytes) ConnectionDamaged(QStringLiteral("they are too long"));
    if (uint8_t(bytes.at(4)) > kConnectionVersion)
        ConnectionDamaged(QStringLiteral("they were written by a newer version of the program"));

    TRecordConnection connection;
    QString absolute;
    QString relative;
    bool hasKind = false;
    bool hasRange = false;
    ConnectionReader entries(bytes, 5);
    uint8_t key;
    QByteArray payload;
    // An unknown key falls to the default case and is skipped, so that later versions can add
    // entries.
    while (entries.Next(key, payload)) {
        switch (key) {
        case kKeyKind: {
            const uint8_t kind = ConnectionByte(payload);
            // Only the values Csv (1) to Numbers (3) are accepted.
            if (kind < uint8_t(RecordSourceKind::Csv) || kind > uint8_t(RecordSourceKind::Numbers))
                ConnectionDamaged(QStringLiteral("the kind of data is unknown"));
            connection.Kind = RecordSourceKind(kind);
            hasKind = true;
            break;
        }
        case kKeyAbsolutePath:
            absolute = ConnectionText(payload);
            break;
        case kKeyRelativePath:
            relative = ConnectionText(payload);
            break;
        case kKeyTable:
            connection.Table = ConnectionText(payload);
            break;
        case kKeyDelimiter:
            connection.Delimiter = char(ConnectionByte(payload));
            if (connection.Delimiter == '"' || connection.Delimiter == '\r' || connection.Delimiter == '\n')
                ConnectionDamaged(QStringLiteral("the field separator is invalid"));
            break;
        case kKeyEncoding: {
            const uint8_t encoding = ConnectionByte(payload);
            if (encoding > uint8_t(TextEncoding::Windows1252))
                ConnectionDamaged(QStringLiteral("the encoding is unknown"));
            connection.Encoding = TextEncoding(encoding);
            break;
        }
        case kKeyMatchAll:
            connection.Filter.MatchAll = ConnectionByte(payload) != 0;
            break;
        case kKeyCondition: {
            // The check comes before adding, which allows exactly kMaxConnectionConditions
            // conditions.
            if (connection.Filter.Conditions.size() >= kMaxConnectionConditions)
                ConnectionDamaged(QStringLiteral("the filter has too many conditions"));
            TFilterCondition condition;
            std::optional<FilterOperator> op;
            ConnectionReader nested(payload, 0);
            uint8_t nestedKey;
            QByteArray value;
            while (nested.Next(nestedKey, value)) {
                if (nestedKey == kNestedField) condition.Field = ConnectionText(value);
                // An unknown operator key leaves op empty, which is reported below as incomplete;
                // unknown nested keys are ignored and a repeated one keeps its last value.
                if (nestedKey == kNestedOperator) op = FilterOperatorFromKey(ConnectionText(value));
                if (nestedKey == kNestedValue) condition.Value = ConnectionText(value);
            }
            if (!op || condition.Field.isEmpty()) ConnectionDamaged(QStringLiteral("a filter condition is incomplete"));
            condition.Operator = *op;
            connection.Filter.Conditions.push_back(condition);
            break;
        }
        case kKeyRange:
            try {
                // The parser's own message about what is wrong is wrapped in the
                // damaged-connection message.
                connection.Range = ParseNumberRange(ConnectionText(payload));
                hasRange = true;
            } catch (const AppError& e) {
                ConnectionDamaged(e.message());
            }
            break;
        case kKeyFieldTag: {
            if (connection.FieldTags.size() >= kMaxConnectionTags)
                ConnectionDamaged(QStringLiteral("too many field formats"));
            QString field;
            std::optional<qint32> tag;
            ConnectionReader nested(payload, 0);
            uint8_t nestedKey;
            QByteArray value;
            while (nested.Next(nestedKey, value)) {
                if (nestedKey == kNestedField) field = ConnectionText(value);
                if (nestedKey == kNestedTag) tag = ConnectionInteger(value);
            }
            // A tag of 0 is accepted; only a missing entry counts as incomplete.
            if (field.isEmpty() || !tag) ConnectionDamaged(QStringLiteral("a field format is incomplete"));
            connection.FieldTags.emplace_back(field, *tag);
            break;
        }
        default:
            break;
        }
    }
    // These checks need the whole blob, so they follow the loop.
    if (!hasKind) ConnectionDamaged(QStringLiteral("the kind of data is missing"));
    if (connection.Kind == RecordSourceKind::Numbers && !hasRange)
        ConnectionDamaged(QStringLiteral("the range is missing"));
    // A number range needs no file; every other kind needs at least one of the two paths.
    if (connection.Kind != RecordSourceKind::Numbers && absolute.isEmpty() && relative.isEmpty())
        ConnectionDamaged(QStringLiteral("the data file is missing from them"));

    // The copy beside the document first: a folder moved or copied as a whole keeps its data.
    const QString besideDocument =
        relative.isEmpty() || documentFolder.isEmpty() ? QString() : QDir(documentFolder).absoluteFilePath(relative);
    // With document folder /b/labels, relative "../data/x.csv" and absolute "/a/data/x.csv", the
    // result is /b/data/x.csv when it exists, else /a/data/x.csv even when that is missing; the
    // relative path is used, resolved when possible, only when no absolute one was stored.
    if (!besideDocument.isEmpty() && QFileInfo::exists(besideDocument))
        connection.Path = QDir::cleanPath(besideDocument);
    else if (!absolute.isEmpty())
        connection.Path = absolute;
    else
        connection.Path = besideDocument.isEmpty() ? relative : QDir::cleanPath(besideDocument);
    return connection;
}
