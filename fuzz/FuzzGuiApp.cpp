// Linked into the targets whose readers lay out or draw text: they need a QGuiApplication, which
// runs on the offscreen platform.
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}
