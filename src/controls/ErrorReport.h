#pragma once

#include <QApplication>
#include <exception>

// The program's one report of a failed command: a validation error of an input field as a
// warning with its message; any other error as an error box with IDS_ERROR, a line break, the
// message and, after an empty line, the technical description when there is one.
void ReportError(const std::exception& error);

// Runs a command; when it fails, the failure is reported and the program goes on.
template <typename Command> void RunGuarded(Command&& command) {
    try {
        command();
    } catch (const std::exception& e) {
        ReportError(e);
    }
}

// The application object of the label designer: an error that escapes an event handler is
// reported, and the event loop goes on.
class TGuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
