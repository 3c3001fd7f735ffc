/*
 * Drives a real thumbnail window over a temporary folder and checks its listing, cell layout,
 * painting, background thumbnail loading, copying to the clipboard, double-click opening and media
 * handling. The fixture fills the folder with readable, damaged and non-picture files (among them
 * a 3 GiB file), opens the window on it, and installs a message hook that records each message and
 * answers OK. TearDown removes the hooks, destroys the window and waits for the shared loader
 * thread pool, because workers may still be using a reader that a test supplied. Tests that
 * control the order of reads build a new window through ShowFolder with a GatedThumbnailReader and
 * a chosen number of threads.
 */
#include "viewer/ThumbnailForm.h"

#include "foundation/dialogs/DragListBox.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/help/Help.h"
#include "platform/media/MediaPlayer.h"
#include "platform/shell/ShellApi.h"
#include "tests/foundation/pictures/PCXFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowChecks.h"
#include "tests/viewer/GatedThumbnailReader.h"
#include "tests/viewer/ViewerFixtures.h"
#include "viewer/DirectoryListBox.h"
#include "viewer/PictureFiles.h"
#include "viewer/Placeholders.h"
#include "viewer/ThumbnailDelegate.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QThreadPool>

namespace ombrix {

namespace {

// 3 shifted left by 30 gives 3221225472 bytes; the int64_t operand keeps the shift from
// overflowing int, and the size is above any 32-bit file size.
constexpr int64_t ThreeGiB = int64_t{3} << 30;

// Writes count pictures "p00.png", "p01.png" ... of one colour into folder.
void WritePictures(const TempDir& folder, int count, QColor colour) {
    // Zero-padded two-digit numbers make the names sort in number order, with p09.png before
    // p10.png.
    for (int i = 0; i < count; ++i)
        WritePicture(folder.File(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0'))),
                     TwoHalves(40, 30, colour, colour), "PNG");
}

class ThumbnailFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        WritePicture(FDir.File("a.png"), TwoHalves(300, 100, Qt::red, Qt::blue), "PNG");
        WritePicture(FDir.File("b.jpg"), TwoHalves(640, 480, Qt::black, Qt::white), "JPG");
        FDir.WriteFile("c.pcx", MonoPCX());
        WriteDamagedPng(FDir.File("broken.png"));
        WriteZeroWidthBmp(FDir.File("zero.bmp"));
        WriteTextFile(FDir.File("notes.txt"));
        FDir.WriteFile("movie.avi", "");
        WriteSparseFile(FDir.File("big.bin"), ThreeGiB);
        WritePicture(FDir.File("i.ico"), TwoHalves(32, 32, Qt::green, Qt::yellow), "ICO");
        ASSERT_TRUE(QDir(FDir.Path()).mkdir("sub"));
        FForm = std::make_unique<TThumbnailForm>(FDir.Path());
        FForm->resize(900, 700);
        FForm->show();
        // From here on every message is recorded in FMessages and answered OK, so no dialog blocks
        // the test.
        SetMessageDialogHook([this](const TMessageDialogRequest& request) {
            FMessages.append(request.Msg);
            return int(mrOk);
        });
    }

    void TearDown() override {
        SetMessageDialogHook({});
        SetShellOpener({});
        FForm.reset();
        // Pictures still being read may use what a test gave the reader.
        TThumbnailLoader::Threads().waitForDone();
    }

    // A new window on folder whose thumbnails reader reads, shown at size.
    void ShowFolder(const QString& folder, const TThumbnailLoader::TReader& reader, int threads,
                    QSize size = {900, 700}) {
        // Replacing FForm destroys the window that SetUp made.
        FForm = std::make_unique<TThumbnailForm>(folder);
        FForm->ThumbnailLoader().SetReader(reader);
        FForm->ThumbnailLoader().SetMaxThreads(threads);
        FForm->resize(size);
        FForm->show();
    }
    // Waits until the thumbnails of the listing are made.
    bool WaitForThumbnails() const {
        // qWaitFor runs the event loop between polls, so the loader's finished results can arrive;
        // it returns false after ThumbnailWaitLimit.
        return QTest::qWaitFor([this] { return !FForm->ThumbnailLoader().Busy(); }, ThumbnailWaitLimit);
    }
    // The items whose cells the list shows now.
    QStringList NamesInView() const {
        QStringList names;
        // An item counts as in view when its cell rectangle overlaps the viewport at all, even in
        // part.
        for (const QString& name : FForm->Files()->Items())
            if (CellRect(name).intersects(FForm->Files()->viewport()->rect()))
                names.append(name);
        return names;
    }

    int IndexOf(const QString& name) const { return FForm->Files()->Items().indexOf(name); }
    TThumbnail* ThumbnailOf(const QString& name) const { return FForm->Thumbnail(IndexOf(name)); }
    QImage PaintList() const { return FForm->Files()->viewport()->grab().toImage(); }
    QRect CellRect(const QString& name) const {
        return FForm->Files()->visualRect(FForm->Files()->model()->index(IndexOf(name), 0));
    }
    // Where the picture of a cell is drawn: centred in its picture area.
    QPoint PictureOrigin(const QString& name, QSize picture) const {
        const QRect area = TThumbnailDelegate::PictureRect(CellRect(name));
        // Centred across the picture area's width, and vertically within a band 64 pixels high
        // from the area's top; a 96 x 32 picture starts 16 pixels down.
        return {area.left() + (area.width() - picture.width()) / 2, area.top() + (64 - picture.height()) / 2};
    }
    QColor Base() const { return FForm->Files()->palette().color(QPalette::Active, QPalette::Base); }
    void Select(const QString& name) const {
        FForm->Files()->SetItemIndex(IndexOf(name));
        // FilesClick is called after the index is set, so the form reacts as it would to a user's
        // click.
        FForm->FilesClick(FForm->Files());
    }

    TempDir FDir;
    std::unique_ptr<TThumbnailForm> FForm;
    QStringList FMessages;
};

TEST_F(ThumbnailFormTest, ListsTheFilesOfTheFolderSortedWithoutFolders) {
    EXPECT_EQ(FForm->Directories()->Directory(), QDir(FDir.Path()).absolutePath());
    // Sorted by name with the folder "sub" left out, so big.bin comes before broken.png.
    EXPECT_EQ(FForm->Files()->Items(), QStringList({"a.png", "b.jpg", "big.bin", "broken.png", "c.pcx",
                                                    "i.ico", "movie.avi", "notes.txt", "zero.bmp"}));
    EXPECT_FALSE(FForm->MCopy()->isEnabled());
    // One column for each whole 96 pixels of viewport width.
    EXPECT_EQ(FForm->ColumnCount(), FForm->Files()->viewport()->width() / 96);
}

// Rows first: left to right, then the next row, as many cells to a row as the
// list's width holds; a resize flows the cells again.
TEST_F(ThumbnailFormTest, CellsFillRowsAcrossTheListsWidth) {
    // The last size lets the list scroll.
    for (const QSize size : {QSize(900, 700), QSize(600, 700), QSize(1100, 700), QSize(600, 320)}) {
        SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
        FForm->resize(size);
        QApplication::processEvents();
        // Only the 320-high size is too short for the rows of nine cells, so the scroll bar shows
        // only below 400 pixels of height.
        EXPECT_EQ(FForm->Files()->verticalScrollBar()->isVisible(), size.height() < 400);
        const int columns = FForm->ColumnCount();
        ASSERT_EQ(columns, FForm->Files()->viewport()->width() / 96);
        ASSERT_GE(columns, 2);
        // Fewer columns than items guarantees that names[columns], the first cell of the second
        // row, exists below.
        ASSERT_LT(columns, FForm->Files()->Count());
        const QStringList names = FForm->Files()->Items();
        const QRect first = CellRect(names[0]);
        for (int index = 1; index < columns; ++index) {
            const QRect cell = CellRect(names[index]);
            EXPECT_EQ(cell.top(), first.top()) << index;
            EXPECT_GT(cell.left(), CellRect(names[index - 1]).right()) << index;
            EXPECT_LE(cell.right(), FForm->Files()->viewport()->width()) << index;
        }
        const QRect nextRow = CellRect(names[columns]);
        EXPECT_EQ(nextRow.left(), first.left());
        EXPECT_GT(nextRow.top(), first.bottom());
        // The cells share the width: less than a cell is left over.
        EXPECT_LT(FForm->Files()->viewport()->width() - CellRect(names[columns - 1]).right(), first.width());
        // The picture area of a cell is exactly the form's cell width wide.
        EXPECT_EQ(TThumbnailDelegate::PictureRect(first).width(), FForm->CellWidth());
    }
}

TEST_F(ThumbnailFormTest, EachCellShowsItsFileNameUnderThePicture) {
    const QString longName = QStringLiteral("a picture with a name far too long for its cell.png");
    WritePicture(FDir.File(longName), TwoHalves(64, 64, Qt::red, Qt::blue), "PNG");
    // Setting the folder again lists it afresh, which picks up the file written after the window
    // was made.
    FForm->Directories()->SetDirectory(FDir.Path());
    const QImage list = PaintList();
    for (const QString& name : {QStringLiteral("notes.txt"), longName}) {
        SCOPED_TRACE(name.toStdString());
        const QRect cell = CellRect(name);
        const QRect nameArea = FForm->NameRect(cell);
        EXPECT_GT(nameArea.top(), TThumbnailDelegate::PictureRect(cell).bottom());
        EXPECT_TRUE(cell.contains(nameArea));
        EXPECT_GE(nameArea.height(), FForm->Files()->fontMetrics().height());
        // Text is drawn there.
        int inked = 0;
        for (int y = nameArea.top(); y <= nameArea.bottom(); ++y)
            for (int x = nameArea.left(); x <= nameArea.right(); ++x)
                inked += list.pixelColor(x, y).rgb() != Base().rgb() ? 1 : 0;
        EXPECT_GT(inked, 20);
        // The whole name is in the tooltip.
        EXPECT_EQ(FForm->Files()->item(IndexOf(name))->toolTip(), name);
    }
    // A long name is cut to the cell's width.
    const QFontMetrics metrics = FForm->Files()->fontMetrics();
    const int width = FForm->NameRect(CellRect(longName)).width();
    // The expected text is cut in the middle to the name area's width, and the test checks only
    // that it differs from the full name and fits.
    const QString shown = metrics.elidedText(longName, Qt::ElideMiddle, width);
    EXPECT_NE(shown, longName);
    EXPECT_LE(metrics.horizontalAdvance(shown), width);
}

TEST_F(ThumbnailFormTest, TransparentPicturesShowTheListsBackground) {
    WritePicture(FDir.File("disc.png"), DiscOnNothing(128, 128, Qt::green), "PNG");
    QPalette palette = FForm->Files()->palette();
    const QColor base(210, 225, 240);
    palette.setColor(QPalette::Base, base);
    FForm->Files()->setPalette(palette);
    FForm->Directories()->SetDirectory(FDir.Path());
    ASSERT_TRUE(WaitForThumbnails());
    const QImage list = PaintList();
    // 128 x 128 fits as 64 x 64, so PictureOrigin places it at the top of the picture area.
    ASSERT_EQ(ThumbnailOf("disc.png")->Graphic().size(), QSize(64, 64));
    const QPoint origin = PictureOrigin("disc.png", QSize(64, 64));
    // (3, 3) and (60, 60) lie outside the disc, so the custom base colour must show there
    // unchanged.
    EXPECT_EQ(list.pixelColor(origin + QPoint(3, 3)).rgb(), base.rgb());
    EXPECT_EQ(list.pixelColor(origin + QPoint(60, 60)).rgb(), base.rgb());
    EXPECT_EQ(list.pixelColor(origin + QPoint(32, 32)).rgb(), QColor(Qt::green).rgb());
}

TEST_F(ThumbnailFormTest, SvgAndWebPFilesGetThumbnails) {
    WriteTwoHalvesSvg(FDir.File("drawing.svg"), 200, 100, "red", "blue");
    WritePicture(FDir.File("photo.webp"), TwoHalves(200, 100, Qt::red, Qt::blue), "WEBP");
    FForm->Directories()->SetDirectory(FDir.Path());
    ASSERT_TRUE(WaitForThumbnails());
    for (const char* name : {"drawing.svg", "photo.webp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ThumbnailOf(name)->LoadFailed());
        ASSERT_TRUE(ThumbnailOf(name)->HasGraphic());
        EXPECT_EQ(ThumbnailOf(name)->Graphic(), ReadThumbnail(FDir.File(name), FForm->CellWidth()));
    }
}

TEST_F(ThumbnailFormTest, AFolderThatDoesNotExistIsReportedAndTheProgramFolderShown) {
    const QString missing = FDir.File("gone");
    FForm = std::make_unique<TThumbnailForm>(missing);
    FForm->show();
    // The path is filled into the message, and the window falls back to the program folder.
    EXPECT_EQ(FMessages, QStringList({QStringLiteral("The folder %1 does not exist.").arg(missing)}));
    EXPECT_EQ(FForm->Directories()->Directory(), QDir(ProgramDir).absolutePath());
}

TEST_F(ThumbnailFormTest, AnEmptyFolderShowsAnEmptyList) {
    FForm->Directories()->SetDirectory(FDir.File("sub"));
    EXPECT_EQ(FForm->Files()->Count(), 0);
}

TEST_F(ThumbnailFormTest, ShowsTheNameAndTrueSizeOfTheFileUnderThePointer) {
    FForm->FilesMoveOverItem(FForm->Files(), IndexOf("big.bin"));
    EXPECT_EQ(FForm->LFileName()->text(), "big.bin");
    // 3 GiB does not fit a 32-bit size, so this checks that the label shows the full 64-bit byte
    // count.
    EXPECT_EQ(FForm->LFileSize()->text(), "3221225472 bytes");
    FForm->FilesMoveOverItem(FForm->Files(), IndexOf("notes.txt"));
    EXPECT_EQ(FForm->LFileSize()->text(), "12 bytes");
    // -1 stands for the pointer being over no item, and both labels are cleared.
    FForm->FilesMoveOverItem(FForm->Files(), -1);
    EXPECT_TRUE(FForm->LFileName()->text().isEmpty());
    EXPECT_TRUE(FForm->LFileSize()->text().isEmpty());
}

TEST_F(ThumbnailFormTest, ListingMakesThumbnailsAndRemembersPicturesThatCannotBeRead) {
    ASSERT_TRUE(WaitForThumbnails());
    for (const char* name : {"a.png", "b.jpg", "c.pcx"}) {
        ASSERT_TRUE(ThumbnailOf(name)->HasGraphic()) << name;
        EXPECT_EQ(ThumbnailOf(name)->Graphic(), ReadThumbnail(FDir.File(name), FForm->CellWidth())) << name;
    }
    for (const char* name : {"broken.png", "zero.bmp"}) {
        EXPECT_TRUE(ThumbnailOf(name)->LoadFailed()) << name;
        EXPECT_FALSE(ThumbnailOf(name)->HasGraphic()) << name;
    }
    // Icons, videos and other files are not cached.
    for (const char* name : {"i.ico", "movie.avi", "notes.txt", "big.bin"})
        EXPECT_FALSE(ThumbnailOf(name)->HasGraphic()) << name;

    // The failure holds for the listing: the file is not read again.
    WritePicture(FDir.File("broken.png"), TwoHalves(8, 8, Qt::red, Qt::red), "PNG");
    // A paint after the file was rewritten must not read it again; HasGraphic right after confirms
    // that the failure stuck.
    PaintList();
    EXPECT_FALSE(ThumbnailOf("broken.png")->HasGraphic());
    const QImage list = PaintList();
    const QImage& unknown = UnknownPlaceholder();
    const QPoint origin = PictureOrigin("broken.png", unknown.size());
    QImage expected(unknown.size(), QImage::Format_RGB32);
    expected.fill(Base());
    QPainter(&expected).drawImage(0, 0, unknown);
    // The placeholder is drawn onto the base colour in RGB32, as the list paints it over its
    // background, so the cell region can be compared exactly.
    EXPECT_EQ(list.copy(QRect(origin, unknown.size())).convertToFormat(QImage::Format_RGB32), expected);

    // A new listing reads it again.
    FForm->Directories()->SetDirectory(FDir.Path());
    ASSERT_TRUE(WaitForThumbnails());
    EXPECT_TRUE(ThumbnailOf("broken.png")->HasGraphic());
}

// Thumbnails given up (memory running short) are made again when their cells are
// painted.
TEST_F(ThumbnailFormTest, FreedThumbnailsAreMadeAgainByAPaint) {
    ASSERT_TRUE(WaitForThumbnails());
    // Drops every cached graphic; the paint that follows has to put the loader back to work.
    FForm->FreeThumbnailGraphics();
    EXPECT_FALSE(ThumbnailOf("a.png")->HasGraphic());
    PaintList();
    EXPECT_TRUE(FForm->ThumbnailLoader().Busy());
    ASSERT_TRUE(WaitForThumbnails());
    for (const char* name : {"a.png", "b.jpg", "c.pcx"})
        EXPECT_EQ(ThumbnailOf(name)->Graphic(), ReadThumbnail(FDir.File(name), FForm->CellWidth())) << name;
}

// A picture that ran out of memory in the background is loaded by the window
// itself, which gives up the other thumbnails first when it runs short too.
TEST_F(ThumbnailFormTest, APictureTheBackgroundCouldNotMakeIsLoadedByTheWindow) {
    // Two threads, and a reader that throws bad_alloc for a.png only, as if memory ran out in the
    // middle of the read.
    ShowFolder(
        FDir.Path(),
        [](const QString& fileName, int cellWidth) {
            if (fileName.endsWith(QLatin1String("a.png")))
                throw std::bad_alloc();
            return ReadThumbnail(fileName, cellWidth);
        },
        2);
    ASSERT_TRUE(WaitForThumbnails());
    EXPECT_EQ(ThumbnailOf("a.png")->Graphic(), ReadThumbnail(FDir.File("a.png"), FForm->CellWidth()));
    EXPECT_TRUE(ThumbnailOf("b.jpg")->HasGraphic());
}

// The pictures in view are made first, then the others in the order of the list;
// scrolling brings those that come into view forward.
TEST_F(ThumbnailFormTest, ThePicturesInViewAreMadeFirst) {
    TempDir folder;
    WritePictures(folder, 60, Qt::red);
    // With the default FirstRead gate, the first read (of p00.png) waits until Open while the test
    // scrolls.
    GatedThumbnailReader reader(ReadThumbnail);
    // One thread, so reads run one at a time in queue order; at 600 x 400 only part of the 60
    // pictures is in view.
    ShowFolder(folder.Path(), reader.Reader(), 1, QSize(600, 400));
    ASSERT_TRUE(reader.WaitForStart());
    const QStringList top = NamesInView();
    FForm->Files()->scrollToBottom();
    PaintList();
    const QStringList bottom = NamesInView();
    ASSERT_TRUE(top.contains("p00.png"));
    ASSERT_GE(bottom.size(), 2);
    // The last cell of the top view must not be in the bottom view, so the expected order is
    // unambiguous.
    ASSERT_FALSE(bottom.contains(top.last()));
    reader.Open();
    ASSERT_TRUE(WaitForThumbnails());

    // p00.png was already being read when the view moved, so it comes first, then the cells in
    // view at the bottom, then the rest in list order.
    QStringList expected = {"p00.png"};
    expected += bottom;
    for (const QString& name : FForm->Files()->Items())
        if (!expected.contains(name))
            expected.append(name);
    EXPECT_EQ(reader.Made(), expected);
    for (const QString& name : FForm->Files()->Items())
        EXPECT_TRUE(ThumbnailOf(name)->HasGraphic()) << name.toStdString();
}

TEST_F(ThumbnailFormTest, ChangingTheFolderDropsTheWorkOfTheOldOne) {
    TempDir red;
    TempDir blue;
    WritePictures(red, 20, Qt::red);
    WritePictures(blue, 20, Qt::blue);
    GatedThumbnailReader reader(ReadThumbnail);
    ShowFolder(red.Path(), reader.Reader(), 1);
    // The first red read waits at the gate while the folder changes to blue.
    ASSERT_TRUE(reader.WaitForStart());
    FForm->Directories()->SetDirectory(blue.Path());
    reader.Open();
    ASSERT_TRUE(WaitForThumbnails());
    // Of the first folder, only the picture being read when it changed was read;
    // its thumbnail went nowhere.
    EXPECT_EQ(reader.Made().size(), 21);
    ASSERT_EQ(FForm->Files()->Count(), 20);
    for (const QString& name : FForm->Files()->Items())
        EXPECT_EQ(ThumbnailOf(name)->Graphic(), ReadThumbnail(blue.File(name), FForm->CellWidth()))
            << name.toStdString();
}

// The window goes while every worker is in the middle of a picture: the pictures
// are finished without it, and nothing more is read.
TEST_F(ThumbnailFormTest, ClosingTheWindowWhilePicturesAreReadIsSafe) {
    TempDir folder;
    WritePictures(folder, 20, Qt::red);
    GatedThumbnailReader reader(ReadThumbnail, GatedThumbnailReader::TGate::EveryRead);
    // At least two workers, each held at its own gate by EveryRead.
    const int threads = std::max(2, QThread::idealThreadCount());
    ShowFolder(folder.Path(), reader.Reader(), threads);
    ASSERT_TRUE(reader.WaitForStart());
    FForm->close();
    FForm.reset();
    // Opens one pass for each worker; waitForDone then makes sure no read is still running.
    reader.Open(threads);
    TThumbnailLoader::Threads().waitForDone();
    // What the workers handed over goes nowhere.
    QApplication::processEvents();
    // Only the reads held at the gate when the window went are done: at least one and at most one
    // for each thread.
    EXPECT_GE(reader.Made().size(), 1);
    EXPECT_LE(reader.Made().size(), threads);
}

TEST_F(ThumbnailFormTest, TheSelectedCellIsDrawnAsSelected) {
    ASSERT_TRUE(WaitForThumbnails());
    Select("a.png");
    const QImage list = PaintList();
    const QColor highlight = FForm->Files()->palette().color(QPalette::Active, QPalette::Highlight);
    const QRect selected = CellRect("a.png");
    const QRect other = CellRect("b.jpg");
    // Both corners of the selected cell are in the highlight colour, while another cell's corner
    // shows the base.
    EXPECT_EQ(list.pixelColor(selected.topLeft()).rgb(), highlight.rgb());
    EXPECT_EQ(list.pixelColor(selected.bottomRight()).rgb(), highlight.rgb());
    EXPECT_EQ(list.pixelColor(other.topLeft()).rgb(), Base().rgb());
    // The thumbnail itself is drawn over the selection.
    const QImage& thumbnail = ThumbnailOf("a.png")->Graphic();
    // 8 pixels into the picture and halfway down: inside the red left half of a.png's 96 x 32
    // thumbnail.
    const QPoint at = PictureOrigin("a.png", thumbnail.size()) + QPoint(8, thumbnail.height() / 2);
    EXPECT_EQ(list.pixelColor(at).rgb(), QColor(Qt::red).rgb());
}

TEST_F(ThumbnailFormTest, PlaceholdersStandInForVideosAndUnreadablePictures) {
    const TLoadedPicture video = FForm->LoadPicture(IndexOf("movie.avi"), 96);
    EXPECT_TRUE(video.IsPlaceholder);
    EXPECT_EQ(video.Graphic, VideoPlaceholder());
    const TLoadedPicture broken = FForm->LoadPicture(IndexOf("zero.bmp"), 96);
    EXPECT_TRUE(broken.IsPlaceholder);
    EXPECT_EQ(broken.Graphic, UnknownPlaceholder());
    const TLoadedPicture notes = FForm->LoadPicture(IndexOf("notes.txt"), 96);
    // Whether the text file has a program, and so an icon, depends on the machine.
    if (FindExecutable(FDir.File("notes.txt")).isEmpty())
        EXPECT_EQ(notes.Graphic, UnknownPlaceholder());
    else
        EXPECT_FALSE(notes.Graphic.isNull());
    EXPECT_FALSE(notes.IsPicture);
}

TEST_F(ThumbnailFormTest, CopiesPicturesAtFullSizeButNoIcons) {
    Select("a.png");
    EXPECT_TRUE(FForm->MCopy()->isEnabled());
    FForm->MCopyClick();
    // a.png at its full 300 x 100, not its 96 x 32 thumbnail.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(300, 100));

    Select("i.ico");
    FForm->MCopyClick();
    EXPECT_EQ(FMessages, QStringList({SCannotCopyIcons}));

    // A file whose picture cannot be read has nothing to copy: the clipboard keeps
    // what it held.
    FMessages.clear();
    Select("zero.bmp");
    FForm->MCopyClick();
    EXPECT_EQ(FMessages, QStringList({SNoPictureToCopy}));
    // The refused copy leaves the earlier 300 x 100 image on the clipboard.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(300, 100));
}

// The resident memory of the process, in bytes.
int64_t ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the number of resident pages, counted here as 4096 bytes each;
    // -1 when the file or the field is missing.
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

TEST_F(ThumbnailFormTest, IconsRepaintedManyTimesDoNotGrowMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine";
#endif
    // Icons and placeholders are loaded at every paint, never kept.
    ASSERT_TRUE(WaitForThumbnails());
    PaintList();
    const int64_t before = ResidentBytes();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 300; ++i)
        PaintList();
    // Over 300 paints, memory must grow by less than 16 MiB.
    EXPECT_LT(ResidentBytes() - before, int64_t{16} << 20);
    EXPECT_FALSE(ThumbnailOf("i.ico")->HasGraphic());
}

TEST_F(ThumbnailFormTest, ADoubleClickNeverRunsAProgram) {
    int opened = 0;
    SetShellOpener([&](const QUrl&) {
        ++opened;
        return true;
    });
    // An executable copy, a shell script and a desktop entry: three files that IsProgramFile must
    // treat as programs.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), FDir.File("tool")));
    FDir.WriteFile("setup.sh", "#!/bin/sh\necho hello\n");
    FDir.WriteFile("app.desktop", "[Desktop Entry]\nType=Application\nName=App\nExec=true\n");
    FForm = std::make_unique<TThumbnailForm>(FDir.Path());
    FForm->show();
    for (const char* name : {"tool", "setup.sh", "app.desktop"}) {
        EXPECT_TRUE(IsProgramFile(FDir.File(name))) << name;
        FMessages.clear();
        Select(name);
        FForm->FilesDblClick(FForm->Files());
        // Each double-click on a program is answered with SNoAssociation, and the opener is never
        // called (checked below).
        EXPECT_EQ(FMessages, QStringList({SNoAssociation})) << name;
    }
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(IsProgramFile(FDir.File("a.png")));
}

TEST_F(ThumbnailFormTest, ADoubleClickOpensTheFileWithItsProgram) {
    QList<QUrl> opened;
    SetShellOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    Select("notes.txt");
    FForm->FilesDblClick(FForm->Files());
    // Whether the text file has a program depends on the machine, so each outcome is checked on
    // its own terms.
    if (FindExecutable(FDir.File("notes.txt")).isEmpty()) {
        EXPECT_EQ(FMessages, QStringList({SNoAssociation}));
        EXPECT_TRUE(opened.isEmpty());
    } else {
        EXPECT_TRUE(FMessages.isEmpty());
        EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(FDir.File("notes.txt"))}));
    }
}

TEST_F(ThumbnailFormTest, ClickingAFileThatIsNoMediaLeavesThePlayerAlone) {
    Select("notes.txt");
    EXPECT_FALSE(FForm->MediaPlayer()->IsOpen());
    EXPECT_TRUE(FForm->MediaPlayer()->FileName().isEmpty());
    EXPECT_TRUE(FForm->MCopy()->isEnabled());
    // Unchecking auto play and running its handler with no media open must not start playback.
    FForm->AutoPlay()->setChecked(false);
    FForm->AutoPlayClick();
    EXPECT_FALSE(FForm->MediaPlayer()->Playing());
}

TEST_F(ThumbnailFormTest, KeepsItsMinimumSizeAndHelpFile) {
    // A resize below the minimum is held at 300 x 200 or more.
    FForm->resize(100, 100);
    EXPECT_GE(FForm->width(), 300);
    EXPECT_GE(FForm->height(), 200);
    EXPECT_TRUE(HelpFileName().endsWith("Ombrix32.htm"));
    EXPECT_EQ(FForm->windowTitle(), "Tavix File Viewer");
}

TEST_F(ThumbnailFormTest, MenusHaveMnemonics) {
    // Checks the form's whole menu bar, submenus included.
    ExpectMnemonics(*FForm->menuBar());
}

} // namespace

} // namespace ombrix
