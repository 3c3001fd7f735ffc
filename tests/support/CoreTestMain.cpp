#include "tests/support/TestUserFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // Every test sees the same locale, whatever the machine's.
    qputenv("LC_ALL", "C.UTF-8");
    // What the programs keep for their user goes to a folder of this test
    // program's own, never to the real home.
    QTemporaryDir userFolders;
    UseUserFoldersIn(userFolders.path());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
