/*
 * Checks the HTML manual shipped in the shared data folder. Each shipped language must resolve to
 * its own index page whose html lang attribute matches. Every relative href and src on every page
 * must reach a file inside the manual folder, including any id anchor the reference names, and
 * every picture must decode. The F1 action must hand the current language's page to the desktop's
 * file URL handler. The last test points that handler at a QTextBrowser and restores the handler
 * and the language afterwards.
 */
#include "base/TLocalizer.h"
#include "common/TestSupport.h"
#include "editor/TMaster.h"
#include "platform/Folders.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

// The manual that Help > Manual opens: the build folder holds it where an installation does.

namespace {

// The bytes are decoded as UTF-8, so text searches on non-ASCII pages compare correctly.
QString ReadText(const QString& path) {
    return QString::fromUtf8(ReadFile(path));
}

} // namespace

TEST(Manual, EachShippedLanguageHasItsOwnManual) {
    struct Case {
        int language;
        const char* folder;
        const char* htmlLang;
    } const cases[] = {{TLocalizer::kGerman, "deu", "de"}, {TLocalizer::kEnglish, "eng", "en"}};
    for (const Case& c : cases) {
        const QString file = TLocalizer::ManualFileName(c.language);
        EXPECT_EQ(file, SharedDataFolder() + QStringLiteral("/manual/%1/index.html").arg(QLatin1String(c.folder)));
        ASSERT_TRUE(QFileInfo::exists(file)) << c.folder;
        EXPECT_TRUE(ReadText(file).contains(QStringLiteral("<html lang=\"%1\">").arg(QLatin1String(c.htmlLang))))
            << c.folder;
    }
    EXPECT_EQ(TLocalizer::ManualFileName(2), QString()); // a language without a manual
    // Using the language count itself as an index must also give no file name.
    EXPECT_EQ(TLocalizer::ManualFileName(TLocalizer::kLanguageCount), QString());
}

// Every page of the manual: each link leads to a file of the manual (and to an anchor that the
// page has), each picture is a picture.
TEST(Manual, EveryLinkAndPictureResolves) {
    const QString root = SharedDataFolder() + QStringLiteral("/manual");
    // Group 1 is the attribute name and tells links from pictures; group 2 is the quoted value
    // without its quotes.
    const QRegularExpression reference(QStringLiteral(R"re(\b(href|src)="([^"]*)")re"));
    int pages = 0, pictures = 0;
    for (QDirIterator it(root, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString page = it.next();
        ++pages;
        const QString text = ReadText(page);
        for (auto match = reference.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QUrl url(m.captured(2));
            // Only relative references go on to the file checks.
            if (!url.scheme().isEmpty()) continue; // the web
            const std::string where = (page + u' ' + m.captured(2)).toStdString();
            const QString target =
                url.path().isEmpty() ? page : QDir::cleanPath(QFileInfo(page).absolutePath() + u'/' + url.path());
            // The prefix test rejects paths that climb out of the manual folder, even when the
            // file they reach exists.
            if (!target.startsWith(root + u'/') || !QFileInfo(target).isFile()) {
                ADD_FAILURE() << "leads nowhere: " << where;
                continue;
            }
            if (url.hasFragment()) {
                // The anchor is found by a plain text search for id="name" in the target page. A
                // target that marks it in any other way fails.
                EXPECT_TRUE(ReadText(target).contains(QStringLiteral("id=\"%1\"").arg(url.fragment()))) << where;
            }
            if (m.captured(1) == QLatin1String("src")) {
                ++pictures;
                // QImageReader returns a null image when the file cannot be decoded as a picture.
                EXPECT_FALSE(QImageReader(target).read().isNull()) << where;
            }
        }
    }
    // These lower bounds make sure the walk found pages and pictures at all, so an empty or
    // misplaced folder cannot pass with no checks.
    EXPECT_GE(pages, 2);
    EXPECT_GT(pictures, 0);
}

// Help > Manual (F1) hands the manual of the current language to the desktop; a text browser
// stands in for the desktop's web browser.
TEST(Manual, TheHelpCommandOpensTheManualOfTheCurrentLanguage) {
    ScopedSettingsFolder settings;
    QTextBrowser browser;
    // Qt calls the named slot with the URL, so triggering the action loads the page into the
    // browser and does not start an external program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "setSource");
    TLocalizer& localizer = TLocalizer::Instance();
    const int before = localizer.Language();
    {
        // The window lives in its own scope, so it is destroyed before the URL handler and the
        // language are restored.
        TMaster master;
        QAction* manual = master.Action(QStringLiteral("mnuAnleitung"));
        ASSERT_NE(manual, nullptr);
        EXPECT_EQ(manual->shortcut(), QKeySequence(Qt::Key_F1));
        for (const int language : {TLocalizer::kEnglish, TLocalizer::kGerman}) {
            localizer.SetLanguage(language);
            // Clearing the source first makes sure the checked source comes from this trigger and
            // not from the previous language.
            browser.setSource(QUrl());
            manual->trigger();
            EXPECT_EQ(browser.source().toLocalFile(), TLocalizer::ManualFileName(language)) << language;
            EXPECT_FALSE(browser.toPlainText().isEmpty()) << language;
        }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    localizer.SetLanguage(before);
}
