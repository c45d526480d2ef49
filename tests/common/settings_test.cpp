// The password settings as the settings file holds them: each taken exactly
// as written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Settings.h"
#include "tests/support/ErrorOutput.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/ScopedEnv.h"

namespace {

void Write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Passwords that a settings reader of the usual kind cuts or changes: a
// ";" that starts a comment, a "," that makes a list, blanks, quotes,
// backslash escapes, "=", braces, percent signs, Thai letters.
TEST(Settings, APasswordIsTakenExactlyAsWritten) {
    const QString cases[] = {
        QStringLiteral("a;b}c"),
        QStringLiteral("a,b"),
        QStringLiteral("  two  blanks  "),
        QStringLiteral("\tTAB\t"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("'single'"),
        QStringLiteral("back\\slash\\n\\x41"),
        QStringLiteral("x=y=z"),
        QStringLiteral("#not a comment"),
        QStringLiteral(";not a comment"),
        QStringLiteral("{braced}"),
        QStringLiteral("%41%2C"),
        QStringLiteral("[General]"),
        QStringLiteral(u"รหัส ผ่าน"),
        QString(),
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lindmoor.ini"));
    for (const QString& password : cases) {
        for (const char* lineEnd : {"\n", "\r\n", ""}) {
            SCOPED_TRACE("[" + password.toStdString() + "] line end " +
                         std::to_string(std::strlen(lineEnd)));
            // The last line of a file may end without a line break.
            Write(path, "[General]\nMainDbPasswordAlt=other\nMainDbPassword=" + password.toUtf8() +
                            lineEnd);
            support::ErrorOutput errors;
            EXPECT_EQ(settings::ValueInFile(path, QStringLiteral("MainDbPassword")), password);
            EXPECT_TRUE(errors.lines().isEmpty()) << errors.text().toStdString();
        }
    }
}

TEST(Settings, KeysCommentsSectionsAndWhatTheFileCannotHold) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lindmoor.ini"));
    Write(path,
          "\xEF\xBB\xBF"
          "; a comment\n"
          "  # another\n"
          "  PriceListPassword  =  p w  \n"
          "MainDbPassword=first line\n"
          "second line\n"
          "[Other]\n"
          "MainDbPasswordAlt=not this one\n"
          "no equals sign, but in another section\n"
          "[General]\n"
          "MainDbPasswordAlt=alt\n"
          "MainDbPasswordAlt=alt again\n"
          "PriceListPassword=\xC3(\n");
    support::ErrorOutput errors;
    // A line that is not UTF-8 cannot be read exactly: it is ignored.
    EXPECT_EQ(settings::ValueInFile(path, QStringLiteral("PriceListPassword")),
              QStringLiteral("  p w  "));
    EXPECT_EQ(settings::ValueInFile(path, QStringLiteral("MainDbPassword")),
              QStringLiteral("first line"));
    EXPECT_EQ(settings::ValueInFile(path, QStringLiteral("MainDbPasswordAlt")),
              QStringLiteral("alt again"));
    EXPECT_EQ(settings::ValueInFile(path, QStringLiteral("Missing")), std::nullopt);
    EXPECT_EQ(settings::ValueInFile(dir.filePath(QStringLiteral("none.ini")),
                                    QStringLiteral("MainDbPassword")),
              std::nullopt);
    const QString shown = errors.text();
    EXPECT_TRUE(shown.contains(QStringLiteral("line 5 of ")) &&
                shown.contains(QStringLiteral("cannot hold a line break")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("MainDbPasswordAlt is set twice")));
    EXPECT_TRUE(shown.contains(QStringLiteral("line 12 of ")) &&
                shown.contains(QStringLiteral("not UTF-8")));
    EXPECT_FALSE(shown.contains(QStringLiteral("second line")) ||
                 shown.contains(QStringLiteral("alt")) || shown.contains(QStringLiteral("p w")))
        << "no value is shown";
    EXPECT_FALSE(shown.contains(QStringLiteral("line 8 "))) << "other sections are not read";
}

// The settings read at a press come from the user's settings file, unless
// the environment sets them.
TEST(Settings, PasswordsComeFromTheUserSettingsFile) {
    QTemporaryDir dir;
    const support::ScopedEnv config("XDG_CONFIG_HOME", dir.path().toUtf8());
    Write(dir.filePath(QStringLiteral("Lindmoor/Lindmoor.ini")),
          "[General]\nPriceListPassword=a;b}c\nMainDbPassword=a,b\nMainDbPasswordAlt= x \n");
    EXPECT_EQ(settings::SettingsFilePath(), dir.filePath(QStringLiteral("Lindmoor/Lindmoor.ini")));
    EXPECT_EQ(settings::PriceListPassword(), QStringLiteral("a;b}c"));
    EXPECT_EQ(settings::MainDbPassword(), QStringLiteral("a,b"));
    EXPECT_EQ(settings::MainDbPasswordAlt(), QStringLiteral(" x "));
    const support::ScopedEnv password("LINDMOOR_MAINDB_PASSWORD", "from the environment");
    EXPECT_EQ(settings::MainDbPassword(), QStringLiteral("from the environment"));
}

// A test that sets the environment leaves it as it found it, whether the
// variable was set before or not.
TEST(Settings, EnvironmentOfATestComesBack) {
    const support::ScopedEnv set("LINDMOOR_TEST_WAS_SET", "before");
    {
        const support::ScopedEnv changed("LINDMOOR_TEST_WAS_SET", "during");
        const support::ScopedEnv unset("LINDMOOR_TEST_WAS_SET_TOO");
        const support::ScopedEnv added("LINDMOOR_TEST_NOT_SET", "during");
        EXPECT_EQ(qgetenv("LINDMOOR_TEST_WAS_SET"), QByteArray("during"));
        EXPECT_EQ(qgetenv("LINDMOOR_TEST_NOT_SET"), QByteArray("during"));
    }
    EXPECT_EQ(qgetenv("LINDMOOR_TEST_WAS_SET"), QByteArray("before"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("LINDMOOR_TEST_NOT_SET"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("LINDMOOR_TEST_WAS_SET_TOO"));
}

}  // namespace
