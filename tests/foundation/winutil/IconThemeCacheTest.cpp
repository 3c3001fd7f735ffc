#include "foundation/winutil/IconThemeCache.h"
#include "foundation/winutil/IconThemeFiles.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// An icon of a cache: its name and, for each subfolder that has it, the
// subfolder's index and the kinds of file there.
struct TCachedIcon {
    QByteArray Name;
    QList<std::pair<quint16, quint16>> Images;
};

void Put16(QByteArray& bytes, quint16 value) {
    bytes.append(char(value >> 8)).append(char(value & 0xFF));
}
void Put32(QByteArray& bytes, quint32 value) {
    Put16(bytes, quint16(value >> 16));
    Put16(bytes, quint16(value & 0xFFFF));
}
void Set32(QByteArray& bytes, qsizetype at, quint32 value) {
    QByteArray four;
    Put32(four, value);
    bytes.replace(at, 4, four);
}

// GTK's hash of an icon name, written out from its description: the bytes as
// signed characters, h = h * 31 + c.
quint32 Hash(const QByteArray& name) {
    quint32 hash = quint32(qint32(static_cast<signed char>(name[0])));
    for (qsizetype i = 1; i < name.size(); ++i)
        hash = hash * 31 + quint32(qint32(static_cast<signed char>(name[i])));
    return hash;
}

// An icon-theme.cache of version 1.0 with the subfolders and icons, in few buckets
// so that chains are walked.
QByteArray CacheBytes(const QStringList& folders, const QList<TCachedIcon>& icons) {
    constexpr quint32 Buckets = 3;
    QByteArray bytes;
    Put16(bytes, 1);
    Put16(bytes, 0);
    Put32(bytes, 0); // hash offset, set below
    Put32(bytes, 0); // folder list offset, set below
    QList<quint32> folderNames;
    for (const QString& folder : folders) {
        folderNames.append(quint32(bytes.size()));
        bytes.append(folder.toUtf8()).append('\0');
    }
    while (bytes.size() % 4)
        bytes.append('\0');
    Set32(bytes, 8, quint32(bytes.size()));
    Put32(bytes, quint32(folders.size()));
    for (const quint32 offset : folderNames)
        Put32(bytes, offset);
    // Each icon: its image list, its name, its chain entry.
    QList<QList<quint32>> chains(Buckets);
    for (const TCachedIcon& icon : icons) {
        const quint32 images = quint32(bytes.size());
        Put32(bytes, quint32(icon.Images.size()));
        for (const auto& [folder, kinds] : icon.Images) {
            Put16(bytes, folder);
            Put16(bytes, kinds);
            Put32(bytes, 0);
        }
        const quint32 name = quint32(bytes.size());
        bytes.append(icon.Name).append('\0');
        while (bytes.size() % 4)
            bytes.append('\0');
        const quint32 entry = quint32(bytes.size());
        Put32(bytes, 0xFFFFFFFF);
        Put32(bytes, name);
        Put32(bytes, images);
        QList<quint32>& chain = chains[Hash(icon.Name) % Buckets];
        if (!chain.isEmpty())
            Set32(bytes, chain.last(), entry);
        chain.append(entry);
    }
    Set32(bytes, 4, quint32(bytes.size()));
    Put32(bytes, Buckets);
    for (const QList<quint32>& chain : chains)
        Put32(bytes, chain.isEmpty() ? 0xFFFFFFFF : chain.first());
    return bytes;
}

class IconThemeCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"16x16/apps", "32x32/apps", "scalable/apps"})
            ASSERT_TRUE(QDir().mkpath(Theme() + QLatin1Char('/') + QLatin1String(folder)));
    }
    QString Theme() const { return FDir.Path() + QStringLiteral("/fixture"); }
    void WriteCache(const QByteArray& bytes) { FDir.WriteFile(QStringLiteral("fixture/icon-theme.cache"), bytes); }
    QByteArray Sample() const {
        return CacheBytes({QStringLiteral("16x16/apps"), QStringLiteral("32x32/apps"), QStringLiteral("scalable/apps")},
                          {{"editor", {{0, TIconThemeCache::Png}, {1, TIconThemeCache::Png}}},
                           {"drawing", {{2, TIconThemeCache::Svg}}},
                           {"viewer", {{0, TIconThemeCache::Png | TIconThemeCache::Xpm | 8}}},
                           {"a", {{1, TIconThemeCache::Png}}},
                           {"b", {{1, TIconThemeCache::Png}}},
                           {"c", {{1, TIconThemeCache::Png}}}});
    }

    TempDir FDir;
};

TEST_F(IconThemeCacheTest, FindsEachIconsFoldersAndKinds) {
    WriteCache(Sample());
    const TIconThemeCache cache(Theme());
    ASSERT_TRUE(cache.Valid());
    using TFound = QHash<QString, int>;
    const struct {
        const char* Name;
        TFound Found;
    } cases[] = {
        {"editor", {{QStringLiteral("16x16/apps"), TIconThemeCache::Png}, {QStringLiteral("32x32/apps"), TIconThemeCache::Png}}},
        {"drawing", {{QStringLiteral("scalable/apps"), TIconThemeCache::Svg}}},
        {"viewer", {{QStringLiteral("16x16/apps"), TIconThemeCache::Png | TIconThemeCache::Xpm}}},
        {"a", {{QStringLiteral("32x32/apps"), TIconThemeCache::Png}}},
        {"c", {{QStringLiteral("32x32/apps"), TIconThemeCache::Png}}},
        {"missing", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(cache.Find(QString::fromUtf8(c.Name)), c.Found);
    }
}

// A cache the folder or a subfolder changed after is not trusted: the folders are.
TEST_F(IconThemeCacheTest, ACacheOlderThanItsFoldersIsNotValid) {
    WriteCache(Sample());
    ASSERT_TRUE(TIconThemeCache(Theme()).Valid());
    const auto later = std::filesystem::last_write_time(
                           QFile::encodeName(Theme() + QStringLiteral("/icon-theme.cache")).toStdString()) +
                       std::chrono::seconds(10);
    std::filesystem::last_write_time(QFile::encodeName(Theme() + QStringLiteral("/32x32/apps")).toStdString(),
                                     later);
    EXPECT_FALSE(TIconThemeCache(Theme()).Valid());
    EXPECT_TRUE(TIconThemeCache(Theme()).Find(QStringLiteral("editor")).isEmpty());
}

// Every cut of the file, and offsets that point anywhere, end in "not valid" or
// in answers, never in a read outside the file or an endless walk.
TEST_F(IconThemeCacheTest, ADamagedCacheIsRefusedOrReadSafely) {
    const QByteArray sample = Sample();
    for (qsizetype size = 0; size < sample.size(); size += 3) {
        WriteCache(sample.left(size));
        const TIconThemeCache cache(Theme());
        if (cache.Valid())
            cache.Find(QStringLiteral("editor"));
    }
    QByteArray looped = sample;
    for (qsizetype at = 12; at + 4 <= looped.size(); at += 4) {
        QByteArray damaged = looped;
        Set32(damaged, at, quint32(at));
        WriteCache(damaged);
        const TIconThemeCache cache(Theme());
        if (cache.Valid())
            for (const char* name : {"editor", "drawing", "viewer", "a", "b", "c", "missing"})
                cache.Find(QString::fromLatin1(name));
    }
    QByteArray otherVersion = sample;
    otherVersion[1] = 2;
    WriteCache(otherVersion);
    EXPECT_FALSE(TIconThemeCache(Theme()).Valid());
    EXPECT_FALSE(TIconThemeCache(FDir.Path() + QStringLiteral("/no-such-theme")).Valid());
}

// The icon themes installed with the program's packages: their caches agree with
// their folders, so the name hash is GTK's.
TEST(IconThemeCacheInstalled, AgreesWithTheFolders) {
    const QString theme = QStringLiteral("/usr/share/icons/Adwaita");
    const TIconThemeCache cache(theme);
    if (!cache.Valid())
        GTEST_SKIP() << "no valid icon cache in " << qPrintable(theme);
    int checked = 0;
    for (QDirIterator it(theme + QStringLiteral("/16x16/legacy"), {QStringLiteral("*.png")}, QDir::Files);
         it.hasNext() && checked < 200; ++checked) {
        it.next();
        const QString name = it.fileInfo().completeBaseName();
        SCOPED_TRACE(qPrintable(name));
        EXPECT_TRUE(cache.Find(name).value(QStringLiteral("16x16/legacy")) & TIconThemeCache::Png);
    }
    EXPECT_GT(checked, 0);
}

// The theme files take a valid cache's word and need no listing of the folders.
TEST_F(IconThemeCacheTest, ThemeFilesUseTheCache) {
    FDir.WriteFile(QStringLiteral("fixture/index.theme"),
                   "[Icon Theme]\nName=fixture\nDirectories=16x16/apps,32x32/apps,scalable/apps\n\n"
                   "[16x16/apps]\nSize=16\nType=Fixed\n\n[32x32/apps]\nSize=32\nType=Fixed\n\n"
                   "[scalable/apps]\nSize=48\nType=Scalable\n");
    WriteCache(Sample());
    TIconThemeFiles files({FDir.Path()}, QStringLiteral("fixture"), QString());
    const QList<TIconFile> editor = files.PngFiles(QStringLiteral("editor"));
    ASSERT_EQ(editor.size(), 2);
    EXPECT_EQ(editor[0].Path, Theme() + QStringLiteral("/16x16/apps/editor.png"));
    EXPECT_EQ(editor[1].Size, 32);
    EXPECT_TRUE(files.PngFiles(QStringLiteral("drawing")).isEmpty()) << "SVG is left to Qt";
    EXPECT_TRUE(files.PngFiles(QStringLiteral("missing")).isEmpty());
}

} // namespace
