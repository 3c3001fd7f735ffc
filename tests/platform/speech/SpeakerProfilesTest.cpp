/*
 * Tests TSpeakerProfiles, which keeps one folder per speaker under users/ and remembers the
 * current speaker on disk. The tests cover the default speaker, adding, selecting and deleting,
 * and names refused because they duplicate another case-blind or would reach outside the folder.
 */
#include "platform/speech/SpeakerProfiles.h"

#include "platform/speech/ChantSR.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

TEST(SpeakerProfiles, DefaultUserIsMadeAndCurrent) {
    TempDir dir;
    TSpeakerProfiles profiles(dir.File("speech"));
    EXPECT_EQ(profiles.Speakers(), QStringList{TSpeakerProfiles::DefaultSpeaker});
    EXPECT_EQ(profiles.Current(), TSpeakerProfiles::DefaultSpeaker);
    EXPECT_TRUE(QFileInfo(dir.File("speech/users/Default User")).isDir());
    // The default speaker has no adaptation file, so the path comes back empty.
    EXPECT_EQ(profiles.CurrentAdaptation(), QString());
}

TEST(SpeakerProfiles, AddSetCurrentAndDelete) {
    TempDir dir;
    TSpeakerProfiles profiles(dir.Path());
    profiles.Add("zoe");
    profiles.Add("Anna Maria");
    // Speakers come back sorted.
    EXPECT_EQ(profiles.Speakers(), QStringList({"Anna Maria", "Default User", "zoe"}));
    profiles.SetCurrent("zoe");
    // Kept on disk: another instance sees it.
    EXPECT_EQ(TSpeakerProfiles(dir.Path()).Current(), "zoe");
    // The current speaker cannot be deleted, but Default User can be once another speaker is
    // current.
    EXPECT_THROW(profiles.Delete("zoe"), ESpeechError);
    profiles.Delete("Default User");
    EXPECT_EQ(profiles.Speakers(), QStringList({"Anna Maria", "zoe"}));
    EXPECT_THROW(profiles.Delete("nobody"), ESpeechError);
    EXPECT_THROW(profiles.SetCurrent("nobody"), ESpeechError);
    EXPECT_EQ(profiles.AdaptationFile("zoe"), dir.Path() + "/users/zoe/mllr_matrix");
}

TEST(SpeakerProfiles, NamesThatAreTakenOrLeaveTheFolderAreRefused) {
    TempDir dir;
    TSpeakerProfiles profiles(dir.File("speech"));
    profiles.Add("Anna");
    // The refused names are a case-only duplicate of Anna, empty and dot names, path separators,
    // leading or control whitespace, and a 256-character name.
    const QString refused[] = {"anna", "",     ".",       "..",    "../escape",
                               "a/b",  "a\\b", " padded", "tab\t", QString(256, 'x')};
    for (const QString& name : refused) {
        EXPECT_THROW(profiles.Add(name), ESpeechError) << name.toStdString();
        // Deleting "anna" would hit the existing Anna case-blind, so that case tries "../speech"
        // instead, which climbs back to the profile folder itself.
        EXPECT_THROW(profiles.Delete(name == "anna" ? "../speech" : name), ESpeechError)
            << name.toStdString();
    }
    EXPECT_EQ(profiles.Speakers(), QStringList({"Anna", "Default User"}));
    // Nothing was created or removed beside the speech folder.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"speech"});
}
