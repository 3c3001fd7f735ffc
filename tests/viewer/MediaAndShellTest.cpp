/*
 * Tests that sound and video files are recognised by their extension, that a media player opened
 * on a missing file stays closed, and that the shell helpers find and open a file's program. The
 * opener test swaps in a recording lambda through SetShellOpener and clears it before checking.
 */
#include "platform/media/MediaPlayer.h"
#include "platform/media/MediaTypes.h"
#include "platform/shell/ShellApi.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct TMediaCase {
    const char* FileName;
    bool Media;
};

class MediaTypeTest : public ::testing::TestWithParam<TMediaCase> {};

TEST_P(MediaTypeTest, SoundAndVideoTypesAreMedia) {
    EXPECT_EQ(IsMediaFile(QString::fromUtf8(GetParam().FileName)), GetParam().Media) << GetParam().FileName;
}

// "SOUND.WAV" checks that the extension matches whatever its case, and "README" checks a name that
// has no extension.
INSTANTIATE_TEST_SUITE_P(Cases, MediaTypeTest,
                         ::testing::Values(TMediaCase{"sound.wav", true}, TMediaCase{"SOUND.WAV", true},
                                           TMediaCase{"song.mp3", true}, TMediaCase{"tune.mid", true},
                                           TMediaCase{"clip.avi", true}, TMediaCase{"clip.mpg", true},
                                           TMediaCase{"clip.mov", true}, TMediaCase{"notes.txt", false},
                                           TMediaCase{"photo.png", false}, TMediaCase{"README", false}));

TEST(MediaPlayerTest, OpeningAMissingFileFailsAndLeavesThePlayerClosed) {
    TMediaPlayer player;
    player.SetFileName(QStringLiteral("/nonexistent/sound.wav"));
    // After the failed Open, Play must throw as well, while Stop must not throw, and the player
    // must not count as playing.
    EXPECT_THROW(player.Open(), EMCIDeviceError);
    EXPECT_FALSE(player.IsOpen());
    EXPECT_THROW(player.Play(), EMCIDeviceError);
    player.Stop();
    EXPECT_FALSE(player.Playing());
}

TEST(ShellApiTest, LooksUpTheProgramOfATextFileWithoutFailing) {
    TempDir dir;
    const QString fileName = dir.WriteFile("notes.txt", "Some notes.\n");
    const QString program = FindExecutable(fileName);
    const QIcon icon = AssociatedProgramIcon(fileName);
    // A bare machine has no program for text; a desktop names a desktop entry.
    if (program.isEmpty())
        EXPECT_TRUE(icon.isNull());
    else
        EXPECT_FALSE(program.trimmed().isEmpty());
}

TEST(ShellApiTest, OpensThroughTheDesktopWithTheFilesAddress) {
    QUrl opened;
    SetShellOpener([&](const QUrl& url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(ShellOpen(QStringLiteral("/tmp/some file.txt")));
    // Cleared before the check, because the hook captures the local opened by reference and must
    // not outlive it.
    SetShellOpener({});
    // The space in the path shows that the file is handed over as a local-file URL built from the
    // path.
    EXPECT_EQ(opened, QUrl::fromLocalFile(QStringLiteral("/tmp/some file.txt")));
}

} // namespace
