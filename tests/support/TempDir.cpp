/*
 * Gives one test a QTemporaryDir and writes and reads files in it. A folder that cannot be made,
 * or a file that cannot be opened for writing, is recorded as a non-fatal test failure.
 */
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempDir::TempDir() {
    EXPECT_TRUE(FDir.isValid());
}

QString TempDir::WriteFile(const QString& name, const QByteArray& bytes) const {
    QString path = File(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray TempDir::ReadFile(const QString& name) const {
    QFile file(File(name));
    // A missing or unreadable file reads as empty bytes, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
