/*
 * Checks how ConfigHome and DataHome resolve: KARTELLO_CONFIG_DIR wins with its trailing slash
 * dropped and data beneath it; otherwise an absolute XDG_CONFIG_HOME is used, and a relative one
 * falls back to a path ending in /.config. Both variables are put back at the end.
 */
#include "platform/Folders.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Folders, TheOverrideMovesConfigurationAndData) {
    const QByteArray saved = qgetenv("KARTELLO_CONFIG_DIR");
    qputenv("KARTELLO_CONFIG_DIR", "/tmp/kartello-test-config/");
    EXPECT_EQ(ConfigHome(), "/tmp/kartello-test-config");
    EXPECT_EQ(DataHome(), "/tmp/kartello-test-config/data");

    qunsetenv("KARTELLO_CONFIG_DIR");
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/xdg-config");
    EXPECT_EQ(ConfigHome(), "/tmp/xdg-config");
    qputenv("XDG_CONFIG_HOME", "relative/is/ignored");
    EXPECT_TRUE(ConfigHome().endsWith("/.config"));
    qputenv("XDG_CONFIG_HOME", xdg);
    qputenv("KARTELLO_CONFIG_DIR", saved);
}
