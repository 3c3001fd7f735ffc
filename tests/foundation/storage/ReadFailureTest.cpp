/*
 * Checks that ObjectFileReadFailure turns each way loading an object file can fail into its own
 * reason for the user. A good file of a holder and its owned item is saved first. Damaged copies,
 * a missing path, a folder and an unreadable file are then loaded in turn.
 */
#include "foundation/storage/ReadFailure.h"

#include "foundation/storage/ObjectFile.h"
#include "tests/foundation/storage/TestClasses.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// What reading the file raises, and the reason the user reads for it.
QString ReasonFor(const QString& path) {
    // Any std::exception the load raises is passed on to get a reason; a load that succeeds fails
    // the test and gives an empty string.
    try {
        LoadObjectFile(path);
    } catch (const std::exception& error) {
        return ObjectFileReadFailure(path, error);
    }
    ADD_FAILURE() << "read " << path.toStdString();
    return QString();
}

TEST(ReadFailure, EachFailureSaysWhy) {
    RegisterTestClasses();
    TempDir dir;
    auto item = std::make_unique<TTestHolder>();
    item->Owned = std::make_unique<TTestItem>(7, QStringLiteral("seven"));
    const QString good = dir.File(QStringLiteral("good.lcp"));
    SaveObjectFile(good, item.get());
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QByteArray badClass = bytes;
    // Both names are nine characters long, so the record lengths stay the same and the load fails
    // on the unknown class rather than on a short file.
    badClass.replace("TTestItem", "TNoSuchIt");
    QDir().mkpath(dir.File(QStringLiteral("folder.DTP")));

    const struct {
        QString Path;
        const char* Reason;
    } cases[] = {
        {dir.File(QStringLiteral("missing.DTP")), SReadFailureNotFound},
        {dir.File(QStringLiteral("folder.DTP")), SReadFailureFolder},
        {dir.WriteFile(QStringLiteral("empty.DTP"), QByteArray()), SReadFailureNotADocument},
        {dir.WriteFile(QStringLiteral("letter.DTP"), "Dear friends"), SReadFailureNotADocument},
        {dir.WriteFile(QStringLiteral("cut.DTP"), bytes.left(bytes.size() / 2)), SReadFailureEndsEarly},
        {dir.WriteFile(QStringLiteral("class.DTP"), badClass), SReadFailureBadRecord},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReasonFor(c.Path), QString::fromUtf8(c.Reason)) << c.Path.toStdString();
}

TEST(ReadFailure, AFileTheUserMayNotReadSaysSo) {
    TempDir dir;
    const QString path = dir.WriteFile(QStringLiteral("locked.DTP"), "LCP");
    RunUnprivileged(dir.Path(), [&] {
        // Inside RunUnprivileged the file keeps only the owner's write permission, so opening it
        // to read is refused.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        EXPECT_EQ(ReasonFor(path), QString::fromUtf8(SReadFailureNoPermission));
    });
}

} // namespace
