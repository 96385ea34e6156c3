#include "base/TDebug.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "controls/MessageBoxPrompt.h"
#include "platform/AppError.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("KartelloLabel"));
    TDebug::Instance().TraceBegin();
    try {
        WriteInstallDir();
    } catch (const AppError&) {
        // A read-only configuration folder only costs the remembered program folder.
    }
    MessageBoxPrompt prompt;
    SetUserPrompt(&prompt);
    TLocalizer& localizer = TLocalizer::Instance();
    localizer.ChooseStartLanguage();
    localizer.SetLanguageMask(TLocalizer::kShippedLanguages);

    QMainWindow window;
    window.setObjectName(QStringLiteral("TMaster"));
    window.setWindowTitle(LocText(QStringLiteral("IDS_MASTERCAPTION")));
    window.resize(1024, 720);
    window.show();
    const int code = app.exec();

    SetUserPrompt(nullptr);
    localizer.WriteHarvestFile();
    TDebug::Instance().TraceEnd();
    return code;
}
