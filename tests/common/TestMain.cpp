#ifdef KARTELLO_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs with its own empty configuration folder, so no test reads or writes
// the settings of the person running it.
int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("KARTELLO_CONFIG_DIR", config.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
