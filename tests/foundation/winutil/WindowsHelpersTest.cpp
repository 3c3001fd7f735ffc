/*
 * Tests assorted window helpers: fitting a form to the screen, integer point routines, bitmaps
 * loaded from the program folder, and help commands. The point tests push coordinates to the int32
 * limits to check that distance, offset and the line walk neither overflow nor run on. The bitmap
 * tests point ProgramDir at a temporary folder with a bitmaps subfolder and restore it afterwards.
 * The help tests replace the URL opener and the message dialog with hooks that record what would
 * have been shown.
 */
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/BitmapResources.h"
#include "foundation/winutil/HelpCommands.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/PointRoutines.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/help/Help.h"
#include "tests/support/HelpPage.h"
#include "tests/support/TempDir.h"

#include <climits>
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

namespace {

TEST(ScreenRoutinesTest, NoPaletteAndFormFillsTheWorkArea) {
    EXPECT_EQ(GetPaletteSize(), 0);
    QWidget form;
    form.setGeometry(10, 10, 50, 50);
    MaximizeToWorkArea(&form);
    // The frame, not just the client area, must cover the screen's available geometry.
    EXPECT_EQ(form.frameGeometry(), form.screen()->availableGeometry());
    // A null form must be accepted.
    MaximizeToWorkArea(nullptr);
}

TEST(PointRoutinesTest, DistanceRoundsToTheNearestInteger) {
    // The last case spans 4294967295 on each axis, a diagonal of about 6.07 billion, so the result
    // is capped at INT32_MAX. Every case is checked in both directions.
    const std::vector<std::tuple<TPoint, TPoint, int32_t>> cases = {
        {{0, 0}, {3, 4}, 5},
        {{0, 0}, {0, 0}, 0},
        {{0, 0}, {1, 1}, 1},   // 1.414
        {{0, 0}, {1, 2}, 2},   // 2.236
        {{5, 5}, {3, 1}, 4},   // 4.472
        {{-3, -4}, {0, 0}, 5}, // 5
        {{0, 0}, {2, 3}, 4},   // 3.606
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, INT32_MAX},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [p1, p2, expected] = cases[i];
        EXPECT_EQ(PointDistance(p1, p2), expected);
        EXPECT_EQ(PointDistance(p2, p1), expected);
    }
}

TEST(PointRoutinesTest, SameAndOffsetPoints) {
    EXPECT_TRUE(SamePoint({3, -4}, {3, -4}));
    EXPECT_FALSE(SamePoint({3, -4}, {-4, 3}));
    EXPECT_FALSE(SamePoint({3, 4}, {3, 5}));
    TPoint p{10, 20};
    OffsetPoint(p, -15, 5);
    EXPECT_EQ(p, (TPoint{-5, 25}));
    TPoint edge{INT32_MAX, INT32_MIN};
    OffsetPoint(edge, 1, -1);
    // Offsetting past the limits wraps: INT32_MAX plus 1 gives INT32_MIN, and INT32_MIN minus 1
    // gives INT32_MAX.
    EXPECT_EQ(edge, (TPoint{INT32_MIN, INT32_MAX}));
}

TEST(PointRoutinesTest, LineDDAWalksEveryPointButTheLast) {
    const auto walk = [](TPoint from, TPoint to) {
        std::vector<TPoint> points;
        LineDDA(from, to, [&](TPoint p) {
            points.push_back(p);
            return true;
        });
        return points;
    };
    // The end point is never visited, so (0,0) to (3,0) yields three points, and equal ends yield
    // none. From (0,0) to (1,3) there is one point per step in y: (0,0), (0,1), (1,2).
    EXPECT_EQ(walk({0, 0}, {3, 0}), (std::vector<TPoint>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(walk({2, 2}, {0, 0}), (std::vector<TPoint>{{2, 2}, {1, 1}}));
    EXPECT_EQ(walk({0, 0}, {1, 3}), (std::vector<TPoint>{{0, 0}, {0, 1}, {1, 2}}));
    EXPECT_TRUE(walk({5, 5}, {5, 5}).empty());
    // The walk stops when told to, even along the longest line there is.
    int visited = 0;
    LineDDA({INT32_MIN, 7}, {INT32_MAX, 7}, [&](TPoint p) {
        EXPECT_EQ(p, (TPoint{INT32_MIN + visited, 7}));
        return ++visited < 3;
    });
    EXPECT_EQ(visited, 3);
}

class BitmapResourcesTest : public ::testing::Test {
protected:
    // ProgramDir is a global, so it is saved here and restored in TearDown for the tests that
    // follow.
    void SetUp() override {
        FFormerProgramDir = ProgramDir;
        ProgramDir = FDir.Path();
        QDir(FDir.Path()).mkpath(QStringLiteral("bitmaps"));
    }
    void TearDown() override { ProgramDir = FFormerProgramDir; }

    QString FFormerProgramDir;
    TempDir FDir;
};

TEST_F(BitmapResourcesTest, BitmapFromTheProgramFolder) {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(FDir.File(QStringLiteral("bitmaps/bmALLTYPE.bmp"))));
    // The name is given without an extension, yet the .bmp file saved under it is found.
    QImage loaded = LoadBitmapResource(QStringLiteral("bmALLTYPE"));
    EXPECT_EQ(loaded.size(), QSize(4, 3));
    EXPECT_EQ(loaded.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(BitmapResourcesTest, MissingAndDamagedBitmapsRaise) {
    FDir.WriteFile(QStringLiteral("bitmaps/bmBROKEN.png"), "not a picture");
    // A missing name, an empty name and a path leading out and back into the bitmaps folder all
    // count as not found. The last would reach bmBROKEN.png by path, yet it is still refused.
    for (const char* name : {"bmMISSING", "", "../bitmaps/bmBROKEN"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(LoadBitmapResource(QString::fromLatin1(name)), EResNotFound);
    }
    try {
        LoadBitmapResource(QStringLiteral("bmNONE"));
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Resource bmNONE not found"));
    }
    // By its plain name the same file is found, and its bad content gives EInvalidGraphic instead.
    EXPECT_THROW(LoadBitmapResource(QStringLiteral("bmBROKEN")), EInvalidGraphic);
}

TEST(HelpCommandsTest, HelpCommandsOpenTheirPlaceOrShowWhyNot) {
    TempDir dir;
    QList<QUrl> opened;
    QStringList errors;
    // The hooks record URLs and dialog messages instead of opening anything. The opener reports
    // success and the dialog answers mrOk.
    SetHelpOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    SetMessageDialogHook([&](const TMessageDialogRequest& request) {
        errors.append(request.Msg);
        return int(mrOk);
    });
    // The help file gets an anchor for context 120 and one named using-help.
    const QString helpFile = WriteHelpPages(dir, QStringLiteral("help.htm"),
                                            {HelpContextAnchor(120), QStringLiteral("using-help")});
    SetHelpFileName(helpFile);
    ShowHelpContext(120);
    ShowHelpContents();
    ShowHelpOnHelp();
    QString missing = dir.File(QStringLiteral("none.htm"));
    SetHelpFileName(missing);
    ShowHelpContents();
    // Hooks and the help file name are reset before the checks, so a failing expectation cannot
    // leave hooks holding references to these locals.
    SetHelpFileName(QString());
    SetHelpOpener({});
    SetMessageDialogHook({});

    // There are three opens: context 120 at its anchor, the contents with no anchor, and help on
    // help at using-help. The missing file opens nothing and shows exactly one message, ending
    // with a full stop.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(HelpAnchorOpened(opened[0], helpFile), HelpContextAnchor(120));
    EXPECT_EQ(HelpAnchorOpened(opened[1], helpFile), QString());
    EXPECT_EQ(HelpAnchorOpened(opened[2], helpFile), QStringLiteral("using-help"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Cannot find the help file ") + missing + u'.'});
}

} // namespace
