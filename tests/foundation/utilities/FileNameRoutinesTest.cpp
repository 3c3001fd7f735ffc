/*
 * Checks the file-name routines against tables of cases. The routines join names to folders, add
 * or force extensions, take base names, drop a trailing separator, and place a name in the program
 * folder.
 */
#include "foundation/utilities/FileNameRoutines.h"

#include "foundation/utilities/ProgramFolder.h"
#include "tests/foundation/utilities/CaseTable.h"

#include <gtest/gtest.h>
#include <vector>

TEST(FileNameRoutinesTest, DefaultPathJoinsWithOneSeparatorAndKeepsNamesWithAFolder) {
    // The folder is used only when the name has no folder of its own, absolute or relative. An
    // empty folder gives the bare name, and the root "/" does not double the separator.
    ExpectEach(DefaultPath,
               {
                   {QStringLiteral("A.DTP"), QStringLiteral("/docs"), QStringLiteral("/docs/A.DTP")},
                   {QStringLiteral("A.DTP"), QStringLiteral("/docs/"), QStringLiteral("/docs/A.DTP")},
                   {QStringLiteral("A.DTP"), QString(), QStringLiteral("A.DTP")},
                   {QStringLiteral("A.DTP"), QStringLiteral("/"), QStringLiteral("/A.DTP")},
                   {QStringLiteral("/x/A.DTP"), QStringLiteral("/docs"), QStringLiteral("/x/A.DTP")},
                   {QStringLiteral("x/A.DTP"), QStringLiteral("/docs"), QStringLiteral("x/A.DTP")},
               });
}

TEST(FileNameRoutinesTest, DefaultExtensionAddsTheExtensionOnlyWhenThereIsNone) {
    // A dot in a folder name such as "a.b" does not count as an extension.
    ExpectEach(DefaultExtension,
               {
                   {QStringLiteral("Letter"), QStringLiteral(".DTP"), QStringLiteral("Letter.DTP")},
                   {QStringLiteral("Letter.txt"), QStringLiteral(".DTP"), QStringLiteral("Letter.txt")},
                   {QStringLiteral("/a.b/Letter"), QStringLiteral(".DTP"), QStringLiteral("/a.b/Letter.DTP")},
               });
}

TEST(FileNameRoutinesTest, ForcePathAndForceExtensionDropTheFolder) {
    // ForcePath replaces the name's own folder. An empty folder leaves just "A.DTP".
    ExpectEach(ForcePath,
               {
                   {QStringLiteral("/x/A.DTP"), QStringLiteral("/docs"), QStringLiteral("/docs/A.DTP")},
                   {QStringLiteral("A.DTP"), QStringLiteral("/docs/"), QStringLiteral("/docs/A.DTP")},
                   {QStringLiteral("/x/A.DTP"), QString(), QStringLiteral("A.DTP")},
               });
    // ForceExtension also drops the folder and replaces only the last extension. With an empty
    // extension, "c.tar.gz" becomes "c.tar".
    ExpectEach(ForceExtension,
               {
                   {QStringLiteral("/docs/Letter.txt"), QStringLiteral(".DTP"), QStringLiteral("Letter.DTP")},
                   {QStringLiteral("Letter"), QStringLiteral(".DTP"), QStringLiteral("Letter.DTP")},
                   {QStringLiteral("/a.b/c.tar.gz"), QString(), QStringLiteral("c.tar")},
               });
}

TEST(FileNameRoutinesTest, ExtractBaseNameDropsFolderAndExtension) {
    // Only the last extension goes. A path ending in a separator gives an empty name.
    ExpectEach(ExtractBaseName, {
                                    {QStringLiteral("/docs/Letter.txt"), QStringLiteral("Letter")},
                                    {QStringLiteral("/a.b/Letter"), QStringLiteral("Letter")},
                                    {QStringLiteral("Letter.tar.gz"), QStringLiteral("Letter.tar")},
                                    {QStringLiteral("/docs/"), QString()},
                                });
}

TEST(FileNameRoutinesTest, RemoveBackslashDropsOneTrailingSeparatorExceptFromTheRoot) {
    // The root keeps its separator, and a null string stays null.
    ExpectEach(RemoveBackslash, {
                                    {QStringLiteral("/docs/"), QStringLiteral("/docs")},
                                    {QStringLiteral("/docs"), QStringLiteral("/docs")},
                                    {QStringLiteral("/"), QStringLiteral("/")},
                                    {QString(), QString()},
                                    {QStringLiteral("a/"), QStringLiteral("a")},
                                });
}

TEST(FileNameRoutinesTest, ProgramDirFilePlacesTheNameInTheProgramFolder) {
    // ProgramDir is a global, so it is restored afterwards. The checks use EXPECT, which does not
    // abort, so the restore always runs.
    const QString saved = ProgramDir;
    ProgramDir = QStringLiteral("/opt/brevanto");
    EXPECT_EQ(ProgramDirFile(QStringLiteral("LABLIST.DB")), QStringLiteral("/opt/brevanto/LABLIST.DB"));
    // The name's own folder is dropped, and only "Event.dat" goes into the program folder.
    EXPECT_EQ(ProgramDirFile(QStringLiteral("/elsewhere/Event.dat")),
              QStringLiteral("/opt/brevanto/Event.dat"));
    ProgramDir = saved;
}
