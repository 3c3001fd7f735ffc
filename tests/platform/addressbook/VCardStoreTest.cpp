/*
 * Checks TVCardStore, which reads a location that is one vCard file or a folder of .vcf files,
 * tells through ReadError why a location gives no cards, and watches it for changes. Changes
 * arrive as notices, from the watched files or from NoticeChange; a notice waits the settle time
 * set by SetSettleTime, several make one reading, and ReadChanges reads at once. OnChange is
 * expected only when a reading changed the cards. TChangeCounter counts those calls, and tests
 * waiting on the watcher run the Qt event loop through QTest::qWaitFor so timers and file notices
 * can arrive.
 */
#include "platform/addressbook/VCardStore.h"

#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtCore/qtestsupport_core.h>

namespace {

// One version 3.0 card whose FN is the name, so Names can tell the cards apart.
QByteArray Card(const QString& name) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name.toUtf8() + "\r\nEND:VCARD\r\n";
}

// The FN of each card, in the order the store holds them.
QStringList Names(const TVCardStore& store) {
    QStringList names;
    for (const TVCard& card : store.Cards())
        names.append(card.Text("FN"));
    return names;
}

// Counts OnChange and lets a test wait for the next one.
struct TChangeCounter {
    int Count = 0;
    explicit TChangeCounter(TVCardStore& store) {
        // Replaces any OnChange the store had; the lambda keeps this, so the counter must not move
        // while the store can call it.
        store.OnChange = [this](QObject*) { ++Count; };
    }
    bool WaitFor(int count) {
        // qWaitFor runs events until the count is reached or 10000 ms pass, returning false then,
        // so a lost notice fails the test instead of hanging it.
        return QTest::qWaitFor([&] { return Count >= count; }, 10000);
    }
};

TEST(VCardStore, ReadsOneFile) {
    TempDir dir;
    QString file = dir.WriteFile("Contacts.vcf", Card("Ann") + Card("Bob"));
    TVCardStore store;
    store.SetLocation(file);
    EXPECT_TRUE(store.Readable());
    // The cards keep their order in the file.
    EXPECT_EQ(Names(store), (QStringList{"Ann", "Bob"}));
}

TEST(VCardStore, ReadsTheVcfFilesOfAFolderByName) {
    TempDir dir;
    dir.WriteFile("b.vcf", Card("Bob"));
    dir.WriteFile("a.VCF", Card("Ann") + Card("Amy"));
    dir.WriteFile("notes.txt", Card("Not a contact"));
    QDir(dir.Path()).mkdir("sub");
    dir.WriteFile("sub/c.vcf", Card("In a sub-folder"));
    TVCardStore store;
    store.SetLocation(dir.Path());
    EXPECT_TRUE(store.Readable());
    // Only .vcf files directly in the folder are read, the extension in any case, in name order:
    // a.VCF gives Ann and Amy before b.vcf gives Bob; notes.txt and sub/c.vcf are left out.
    EXPECT_EQ(Names(store), (QStringList{"Ann", "Amy", "Bob"}));
}

struct TUnreadableCase {
    const char* Name;
    QString Location;
    // Why it cannot be read.
    const char* Error;
};

TEST(VCardStore, LocationsThatCannotBeReadGiveNoCardsAndSayWhy) {
    TempDir dir;
    QString fifo = dir.File("pipe.vcf");
    // Opening a named pipe for reading would wait for a writer, so the store has to refuse it by
    // its type.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile large(dir.File("large.vcf"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // resize makes the file one byte over MaxFileSize without writing any content.
    ASSERT_TRUE(large.resize(TVCardStore::MaxFileSize + 1));
    large.close();
    // An empty location is unreadable yet has an empty error text; the missing folder is given
    // with a trailing slash.
    const std::vector<TUnreadableCase> cases{
        {"none", QString(), ""},
        {"missing file", dir.File("missing.vcf"), SVCardLocationMissing},
        {"missing folder", dir.File("missing/"), SVCardLocationMissing},
        {"a pipe, never read", fifo, SVCardNotAFile},
        {"larger than an address book", large.fileName(), SVCardFileTooLarge},
    };
    for (const TUnreadableCase& test : cases) {
        TVCardStore store;
        store.SetLocation(test.Location);
        EXPECT_FALSE(store.Readable()) << test.Name;
        EXPECT_TRUE(store.Cards().empty()) << test.Name;
        EXPECT_EQ(store.ReadError(), QString::fromLatin1(test.Error)) << test.Name;
    }
}

TEST(VCardStore, FilesWithoutPermissionAreNotReadAndSaySo) {
    TempDir dir;
    const QString book = dir.WriteFile("book/Contacts.vcf", Card("Ann"));
    dir.WriteFile("book/other.vcf", Card("Bob"));
    // The file loses every permission bit; inside RunUnprivileged the store is expected to find it
    // unreadable and report SVCardNoPermission.
    ASSERT_TRUE(QFile::setPermissions(book, QFileDevice::Permissions()));
    RunUnprivileged(dir.Path(), [&] {
        TVCardStore store;
        store.SetLocation(book);
        EXPECT_FALSE(store.Readable());
        EXPECT_EQ(store.ReadError(), QString::fromLatin1(SVCardNoPermission));
        store.SetLocation(dir.File("book"));
        EXPECT_TRUE(store.Readable()) << "a folder skips the files it cannot read";
        // The folder still reads, skipping the file it cannot open and counting it in UnreadFiles.
        EXPECT_EQ(store.UnreadFiles(), 1);
        EXPECT_EQ(Names(store), QStringList{"Bob"});
    });
}

TEST(VCardStore, ReloadTellsWhetherTheContentChanged) {
    TempDir dir;
    QString file = dir.WriteFile("Contacts.vcf", Card("Ann"));
    TVCardStore store;
    store.SetLocation(file);
    // SetLocation has read the file already, so reloading the same content gives false, and so
    // does rewriting the same bytes; only new content or removal gives true.
    EXPECT_FALSE(store.Reload());
    dir.WriteFile("Contacts.vcf", Card("Ann"));
    EXPECT_FALSE(store.Reload());
    dir.WriteFile("Contacts.vcf", Card("Anne"));
    EXPECT_TRUE(store.Reload());
    EXPECT_EQ(Names(store), QStringList{"Anne"});
    QFile::remove(file);
    // Removing the file counts as a change, from one card to none, and leaves the store
    // unreadable.
    EXPECT_TRUE(store.Reload());
    EXPECT_FALSE(store.Readable());
}

// A store of one file, "Contacts.vcf" holding Ann, its changes counted.
class VCardStoreOfAFile : public testing::Test {
protected:
    void SetUp() override {
        // The short settle time is set before the location so the notices of each test settle
        // quickly; File is written at construction because Dir is declared before it.
        Store.SetSettleTime(20);
        Store.SetLocation(File);
    }

    TempDir Dir;
    QString File = Dir.WriteFile("Contacts.vcf", Card("Ann"));
    TVCardStore Store;
    // Declared after Store so it is built once Store exists and takes over its OnChange.
    TChangeCounter Changes{Store};
};

// The notices of one save, given directly: the change is raised once.
TEST_F(VCardStoreOfAFile, AChangedFileIsReadAgainOnce) {
    // No change yet, so nothing is raised; after the write one reading raises one change, and
    // reading again with nothing new leaves the count at 1.
    Store.ReadChanges();
    EXPECT_EQ(Changes.Count, 0) << "nothing changed yet";
    Dir.WriteFile("Contacts.vcf", Card("Ann") + Card("Bob"));
    Store.ReadChanges();
    EXPECT_EQ(Changes.Count, 1);
    EXPECT_EQ(Names(Store), (QStringList{"Ann", "Bob"}));
    Store.ReadChanges();
    EXPECT_EQ(Changes.Count, 1);
}

// Notices wait for the settle time, several of them making one reading.
TEST_F(VCardStoreOfAFile, NoticesAreReadOnceTheySettle) {
    EXPECT_FALSE(Store.ChangePending());
    Dir.WriteFile("Contacts.vcf", Card("Bob"));
    Store.NoticeChange();
    Store.NoticeChange();
    // Two notices in a row are still one pending reading, and nothing is read before the settle
    // time has passed.
    EXPECT_TRUE(Store.ChangePending());
    EXPECT_EQ(Changes.Count, 0) << "read only once settled";
    // Waiting lets the settle timer fire, and both notices make one change.
    ASSERT_TRUE(Changes.WaitFor(1));
    EXPECT_EQ(Names(Store), QStringList{"Bob"});
    Store.NoticeChange();
    // A direct reading takes the waiting notice with it, so nothing is left pending.
    Store.ReadChanges();
    EXPECT_FALSE(Store.ChangePending()) << "a reading settles the notices before it";
}

TEST_F(VCardStoreOfAFile, AFileReplacedByRenameIsFollowed) {
    for (const char* name : {"Bob", "Cid"}) {
        // QSaveFile writes a new file and renames it over File on commit, so the watched file is
        // replaced, not written; the second round shows the store still follows the path after the
        // first replacement.
        QSaveFile save(File);
        ASSERT_TRUE(save.open(QIODevice::WriteOnly));
        save.write(Card(name));
        ASSERT_TRUE(save.commit());
        // The count only has to grow by one from where it stands, however many changes came
        // before.
        int expected = Changes.Count + 1;
        ASSERT_TRUE(Changes.WaitFor(expected)) << name;
        EXPECT_EQ(Names(Store), QStringList{name});
    }
}

TEST(VCardStore, FilesAddedToAndChangedInAFolderAreRead) {
    TempDir dir;
    dir.WriteFile("a.vcf", Card("Ann"));
    TVCardStore store;
    store.SetSettleTime(20);
    store.SetLocation(dir.Path());
    TChangeCounter changes(store);
    // In a watched folder a new file is found and read with the old one; rewriting that file is
    // caught as a second change.
    dir.WriteFile("b.vcf", Card("Bob"));
    ASSERT_TRUE(changes.WaitFor(1));
    EXPECT_EQ(Names(store), (QStringList{"Ann", "Bob"}));
    dir.WriteFile("b.vcf", Card("Bea"));
    ASSERT_TRUE(changes.WaitFor(2));
    EXPECT_EQ(Names(store), (QStringList{"Ann", "Bea"}));
}

// OnChange runs from the settle timer: what it raises goes to the event exception
// handler once, and the store goes on watching.
TEST(VCardStore, AnErrorOfOnChangeGoesToTheEventExceptionHandler) {
    TempDir dir;
    QString file = dir.WriteFile("Contacts.vcf", Card("Ann"));
    TVCardStore store;
    store.SetSettleTime(20);
    store.SetLocation(file);
    QStringList handled;
    struct TRestore {
        // Clears the handler at scope end, also when an ASSERT below leaves the test early.
        ~TRestore() { SetEventExceptionHandler({}); }
    } restore;
    SetEventExceptionHandler([&](QObject* sender, const std::exception& e) {
        EXPECT_EQ(sender, &store);
        handled.append(QString::fromUtf8(e.what()));
    });
    int calls = 0;
    store.OnChange = [&](QObject*) {
        ++calls;
        throw Exception(QStringLiteral("Address table is busy"));
    };
    dir.WriteFile("Contacts.vcf", Card("Ann") + Card("Bob"));
    // The first save yields one handled error carrying the thrown message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls >= 1; }, 10000));
    EXPECT_EQ(handled, QStringList{QStringLiteral("Address table is busy")});
    dir.WriteFile("Contacts.vcf", Card("Cid"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls >= 2; }, 10000));
    // Each call threw once, so each must have reached the handler once.
    EXPECT_EQ(handled.size(), calls) << "every error shown once";
    // The reading stays although OnChange threw: the store holds Cid.
    EXPECT_EQ(Names(store), QStringList{"Cid"});
}

TEST_F(VCardStoreOfAFile, NoNoticesAfterTheLocationIsCleared) {
    Store.NoticeChange();
    // Clearing the location drops the waiting notice and stops the watch: a later write and a
    // direct ReadChanges raise nothing, and the store holds no cards.
    Store.SetLocation(QString());
    EXPECT_FALSE(Store.ChangePending()) << "a waiting notice is dropped";
    Dir.WriteFile("Contacts.vcf", Card("Bob"));
    Store.ReadChanges();
    EXPECT_EQ(Changes.Count, 0);
    EXPECT_TRUE(Store.Cards().empty());
}

} // namespace
