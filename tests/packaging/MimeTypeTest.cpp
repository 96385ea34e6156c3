/*
 * Checks the packaged MIME type through Qt's reader of the shared MIME database. Before any
 * database is created, the suite setup copies the package XML into a temporary folder and puts
 * that folder first in XDG_DATA_DIRS. The tests then look the type up by name, by file extension
 * and by content. For the content checks, files without an extension are written into that same
 * folder, so only their leading bytes decide the result.
 */
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kType = QStringLiteral("application/x-kartello-label");

// The shipped MIME type, seen through Qt's reader of the shared MIME database: a folder of our own
// holding only our package, ahead of the system's database.
class MimeTypeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder is created once for the suite and deleted in TearDownTestSuite, so the copied
        // package stays available to every test.
        folder = new QTemporaryDir;
        const QString packages = folder->filePath(QStringLiteral("mime/packages"));
        QDir().mkpath(packages);
        QFile::copy(QStringLiteral(KARTELLO_PACKAGING "/kartello-label.xml"),
                    packages + QStringLiteral("/kartello-label.xml"));
        // Read once, when the first database is made.
        qputenv("XDG_DATA_DIRS", (folder->path() + QStringLiteral(":/usr/local/share:/usr/share")).toUtf8());
    }
    static void TearDownTestSuite() { delete folder; }

    static QString TypeOfContent(const QString& name, const QByteArray& bytes) {
        const QString path = folder->filePath(name);
        WriteFile(path, bytes);
        // MatchContent together with names that have no extension makes the magic bytes the only
        // evidence.
        return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent).name();
    }

    static QTemporaryDir* folder;
};

QTemporaryDir* MimeTypeTest::folder = nullptr;

TEST_F(MimeTypeTest, LabelFilesAreKnownByNameAndByMagicInAnyLetterCase) {
    const QMimeType type = QMimeDatabase().mimeTypeForName(kType);
    ASSERT_TRUE(type.isValid());
    EXPECT_EQ(type.preferredSuffix(), "lab");
    // Only the name is matched here, so the file need not exist, and the upper-case suffix shows
    // the pattern ignores letter case.
    EXPECT_EQ(QMimeDatabase().mimeTypeForFile(QStringLiteral("Kassette.LAB"), QMimeDatabase::MatchExtension).name(),
              kType);

    EXPECT_EQ(TypeOfContent(QStringLiteral("a"), ReadFile(FixturePath(QStringLiteral("figures.lab")))), kType);
    EXPECT_EQ(TypeOfContent(QStringLiteral("b"), ReadFile(FixturePath(QStringLiteral("old-format.lab")))), kType);
    // Mixed letter case in the magic text is accepted, with two version numbers shown as matching.
    EXPECT_EQ(TypeOfContent(QStringLiteral("c"), QByteArray("zOlB_0101\x00\x01", 11)), kType);
    EXPECT_EQ(TypeOfContent(QStringLiteral("d"), QByteArray("Zolb_0196\x00\x01", 11)), kType);
    // A near miss must not match: another version number, a space instead of the underscore, a
    // leading extra byte, or a truncated header.
    for (const char* other : {"ZOLB_0102", "ZOLB 0101", "XZOLB_0101", "ZOL"})
        EXPECT_NE(TypeOfContent(QStringLiteral("e"), QByteArray(other) + QByteArray(8, '\x01')), kType) << other;
}

} // namespace
