/*
 * Implements the shared test helpers: builders for hex bytes and file headers, fixture paths under
 * the compiled-in fixture folder, whole-file read and write that throw std::runtime_error on
 * failure, and the language-table encoder. ScopedSettingsFolder points KARTELLO_CONFIG_DIR at a
 * temporary folder and later restores the saved value. It calls ResetSettings after each switch.
 */
#include "common/TestSupport.h"

#include "base/TQDRegIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

QByteArray Hex(const char* text) {
    // Spaces are removed first, so byte groups may be written apart for reading.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray LabelFileHeader(const char* magic) {
    return QByteArray(magic) + Hex("05 0000000000000040");
}

QString FixturePath(const QString& name) {
    return QStringLiteral(KARTELLO_FIXTURES "/") + name;
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

struct ScopedSettingsFolder::Folder {
    QTemporaryDir dir;
};

// The old value is saved before the variable is overwritten, so the destructor can put it back.
ScopedSettingsFolder::ScopedSettingsFolder() : folder_(new Folder), saved_(qgetenv("KARTELLO_CONFIG_DIR")) {
    qputenv("KARTELLO_CONFIG_DIR", folder_->dir.path().toUtf8());
    ResetSettings();
}

ScopedSettingsFolder::~ScopedSettingsFolder() {
    qputenv("KARTELLO_CONFIG_DIR", saved_);
    ResetSettings();
    // The folder is deleted last, once the variable no longer points at it.
    delete folder_;
}

QString ScopedSettingsFolder::Path() const {
    return folder_->dir.path();
}

QByteArray WideTable(const QString& text) {
    QString crlf = text;
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    QByteArray bytes("\xFF\xFE", 2);
    // Each UTF-16 code unit takes two bytes, so the byte length is size() * 2.
    bytes.append(reinterpret_cast<const char*>(crlf.utf16()), crlf.size() * 2);
    return bytes;
}
