#pragma once

#include "platform/UserPrompt.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// Readable QString values in failed expectations.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Records what the core would have shown to a person, and answers questions with a fixed answer.
class RecordingPrompt : public IUserPrompt {
public:
    RecordingPrompt() { SetUserPrompt(this); }
    ~RecordingPrompt() override { SetUserPrompt(nullptr); }
    void ShowMessage(MessageType type, const QString& text) override {
        types.push_back(type);
        messages << text;
    }
    bool AskYesNo(const QString& text) override {
        messages << text;
        types.push_back(MessageType::Confirmation);
        return answer;
    }
    QStringList messages;
    std::vector<MessageType> types;
    bool answer = false;
};

// The default locale set to a language for the life of the object (number notation in fields).
class ScopedLocale {
public:
    explicit ScopedLocale(QLocale::Language language) : saved_(QLocale()) { QLocale::setDefault(QLocale(language)); }
    ~ScopedLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// Points the settings at a fresh empty folder for the life of the object.
class ScopedSettingsFolder {
public:
    ScopedSettingsFolder();
    ~ScopedSettingsFolder();
    QString Path() const;
    // A file in the folder.
    QString File(const QString& name) const { return Path() + u'/' + name; }

private:
    struct Folder;
    Folder* folder_;
    QByteArray saved_;
};

// A language table as the program ships them: UTF-16 LE with byte-order mark and CR LF.
QByteArray WideTable(const QString& text);

// Bytes written as hex pairs ("05 00 40"), for readable expectations.
QByteArray Hex(const char* text);
// The start of a label file: the signature and the format version 2.0.
QByteArray LabelFileHeader(const char* magic = "ZOLB_0101");
QString FixturePath(const QString& name);
QByteArray ReadFile(const QString& path);
void WriteFile(const QString& path, const QByteArray& bytes);
