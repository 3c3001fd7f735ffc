#include "platform/gdi/FontSubstitutes.h"

#include "tests/support/TestUserFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // CTest runs every test on the offscreen platform; listing the tests happens
    // outside a test, and a program started by hand is headless too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every test sees the same locale, whatever the machine's.
    qputenv("LC_ALL", "C.UTF-8");
    // What the programs keep for their user goes to a folder of this test
    // program's own, never to the real home.
    QTemporaryDir userFolders;
    UseUserFoldersIn(userFolders.path());
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
