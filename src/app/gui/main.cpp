/*
 * Starts the graphical application. It sets the application names, begins tracing and installs a
 * message-box prompt and a wait cursor as process-wide hooks. Then it chooses the start language
 * and registers the figure and print dialogs. The start picture shows first, and the main window
 * is enabled, shown and given the command-line arguments only when the start picture finishes.
 * After the event loop ends, the hooks are removed before the stack objects behind them are
 * destroyed, and the localizer and trace are closed.
 */
#include "base/TDebug.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "controls/ErrorReport.h"
#include "controls/MessageBoxPrompt.h"
#include "controls/WaitCursorIndicator.h"
#include "editor/TMaster.h"
#include "editor/TStartPicture.h"
#include "figures/dialogs/FigureDialogSet.h"
#include "platform/AppError.h"
#include "print/dialogs/GuiPrintDialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    TGuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("KartelloLabel"));
    QApplication::setDesktopFileName(QStringLiteral("kartello"));
    TDebug::Instance().TraceBegin();
    try {
        WriteInstallDir();
    } catch (const AppError&) {
        // A read-only configuration folder only costs the remembered program folder.
    }
    MessageBoxPrompt prompt;
    // The prompt and the cursor below are stack objects handed over by address. They are reset to
    // null after exec, before main's locals go away.
    SetUserPrompt(&prompt);
    WaitCursorIndicator waitCursor;
    SetBusyIndicator(&waitCursor);
    TLocalizer& localizer = TLocalizer::Instance();
    localizer.ChooseStartLanguage();
    localizer.SetLanguageMask(TLocalizer::kShippedLanguages);
    RegisterFigureDialogs();
    RegisterPrintDialogs();

    TStartPicture start;
    start.show();
    TMaster master;
    // Kept disabled while the start picture shows, so the window takes no input until Finish
    // enables it.
    master.setEnabled(false);
    const QStringList arguments = QApplication::arguments().mid(1);
    // The callback captures master and arguments by reference. This holds because both live in
    // main until after exec returns.
    start.Finish([&] {
        master.setEnabled(true);
        master.show();
        // Without a window manager nobody else gives the new window the keyboard.
        master.activateWindow();
        master.StartWith(arguments);
    });
    const int code = app.exec();

    SetBusyIndicator(nullptr);
    SetUserPrompt(nullptr);
    // Runs after the event loop, so it covers every text looked up during the session.
    localizer.WriteHarvestFile();
    TDebug::Instance().TraceEnd();
    return code;
}
