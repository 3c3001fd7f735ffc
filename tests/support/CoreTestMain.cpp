#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    // Every test sees the same locale, whatever the machine's.
    qputenv("LC_ALL", "C.UTF-8");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
