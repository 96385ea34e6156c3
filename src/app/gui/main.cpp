#include "base/TLocalizer.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("KartelloLabel"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("TMaster"));
    window.setWindowTitle(LocText(QStringLiteral("IDS_MASTERCAPTION")));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
