#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Widgets run offscreen; ODBC sees only the drivers the tests register;
    // no user settings file or password of this machine reaches a test.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ODBCSYSINI", LINDMOOR_TEST_ODBC_DIR);
    qputenv("ODBCINI", LINDMOOR_TEST_ODBC_DIR "/odbc.ini");
    qputenv("XDG_CONFIG_HOME", LINDMOOR_TEST_CONFIG_DIR);
    for (const char* name : {"LINDMOOR_PRICELIST_PASSWORD", "LINDMOOR_MAINDB_PASSWORD",
                             "LINDMOOR_MAINDB_PASSWORD_ALT"}) {
        qunsetenv(name);
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
