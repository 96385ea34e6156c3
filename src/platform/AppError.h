#pragma once

#include <QString>
#include <exception>

// A failing command raises this with its localized message; the GUI shows it inside its error
// report, the command-line tool prints it and exits 1.
class AppError : public std::exception {
public:
    explicit AppError(QString message, QString detail = {})
        : message_(std::move(message)), detail_(std::move(detail)), utf8_(message_.toUtf8()) {}
    const QString& message() const { return message_; }
    // The technical cause behind the message, when there is one ("no Integer Found").
    const QString& detail() const { return detail_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QString detail_;
    QByteArray utf8_;
};
