/*
 * Drives TOpenImageDialog in-process. Selecting a file through DoSelectionChange or currentChanged
 * starts a preview, which the tests wait for through PreviewPending. The picture label, preview
 * button, paint panel caption and paint box then show either the picture's size or "(None)".
 * TPreviewGate replaces the dialog's PreviewLoader to hold one file's load on another thread, so
 * tests can check that the window stays responsive, that a later selection wins and that
 * destroying the dialog mid-load causes no error. Other tests open the modal preview through a
 * polling timer that closes it with Esc, and check the sizing helpers, painting and the name
 * completer.
 */
#include "foundation/pictures/OpenImageDialog.h"

#include "foundation/pictures/PreviewForm.h"
#include "foundation/pictures/SilentPaintPanel.h"
#include "platform/gdi/Bitmap.h"
#include "platform/image/PMultiImage.h"
#include "platform/metafile/Metafile.h"
#include "tests/foundation/pictures/PCXFixtures.h"
#include "tests/support/TempDir.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

namespace {

// The longest a test waits for what it expects before it fails.
constexpr int WaitLimitMs = 60000;

// Holds back the preview of one file until it is opened, standing in for a slow
// picture; notes what the loader did.
struct TPreviewGate {
    // Guards Open; the held loader waits on Changed until Open is set.
    std::mutex Lock;
    std::condition_variable Changed;
    bool Open = false;
    // Set once the loader has reached the held file; it is polled from the window thread by
    // WaitUntilHeld, hence atomic.
    std::atomic<bool> Held{false};
    std::atomic<bool> RanOnWindowThread{false};
    // Counts loads that finished, the held one included once released.
    std::atomic<int> Loaded{0};

    // Open is set under the lock before notifying, so a waiter checking its predicate cannot miss
    // the release; once opened the gate stays open.
    void Release() {
        {
            const std::lock_guard<std::mutex> lock(Lock);
            Open = true;
        }
        Changed.notify_all();
    }
    // The dialog's own loader, held back for the file held.
    static TOpenImageDialog::TPreviewLoader Loader(std::shared_ptr<TPreviewGate> gate, const QString& held) {
        // Captures the shared gate by value so it outlives a dialog destroyed mid-load. The held
        // file waits at most WaitLimitMs and then loads anyway; every file is loaded with
        // TPreviewPicture::Load and counted.
        return [gate, held](const QString& fileName) {
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                gate->RanOnWindowThread = true;
            if (fileName == held) {
                std::unique_lock<std::mutex> lock(gate->Lock);
                gate->Held = true;
                gate->Changed.wait_for(lock, std::chrono::milliseconds(WaitLimitMs),
                                       [&] { return gate->Open; });
            }
            TPreviewPicture preview = TPreviewPicture::Load(fileName);
            ++gate->Loaded;
            return preview;
        };
    }
};

class OpenImageDialogTest : public ::testing::Test {
protected:
    // Opens the gate so a still-held loader ends, then waits for the global pool so no worker runs
    // on into the next test.
    void TearDown() override {
        Gate->Release();
        QThreadPool::globalInstance()->waitForDone();
    }
    // Selects the file and waits for its preview.
    void Select(const QString& path) {
        Dialog.DoSelectionChange(path);
        WaitForPreview(Dialog);
    }
    // qWaitFor keeps processing events, which lets a finished preview reach the dialog; it gives
    // up after WaitLimitMs.
    static void WaitForPreview(const TOpenImageDialog& dialog) {
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.PreviewPending(); }, WaitLimitMs));
    }
    void WaitUntilHeld() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return Gate->Held.load(); }, WaitLimitMs));
    }
    QString Png(const QString& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = Dir.File(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    void ExpectPicture(const QString& sizeText) {
        EXPECT_EQ(Dialog.PictureLabel->text(), sizeText);
        EXPECT_TRUE(Dialog.PreviewButton->isEnabled());
        EXPECT_EQ(Dialog.PaintPanel->Caption(), QString());
        EXPECT_FALSE(Dialog.PaintBox->Empty());
    }
    void ExpectNone() {
        EXPECT_EQ(Dialog.PictureLabel->text(), QStringLiteral("Picture:"));
        EXPECT_FALSE(Dialog.PreviewButton->isEnabled());
        EXPECT_EQ(Dialog.PaintPanel->Caption(), QStringLiteral("(None)"));
        EXPECT_TRUE(Dialog.PaintBox->Empty());
    }

    // While a load is pending the caption is empty, unlike the "(None)" that ExpectNone requires.
    void ExpectNothingYet() {
        EXPECT_TRUE(Dialog.PreviewPending());
        EXPECT_EQ(Dialog.PictureLabel->text(), QStringLiteral("Picture:"));
        EXPECT_FALSE(Dialog.PreviewButton->isEnabled());
        EXPECT_EQ(Dialog.PaintPanel->Caption(), QString());
        EXPECT_TRUE(Dialog.PaintBox->Empty());
    }

    TempDir Dir;
    // Shared so loader lambdas can keep the gate alive after the fixture drops it.
    std::shared_ptr<TPreviewGate> Gate = std::make_shared<TPreviewGate>();
    // Declared last, so it is destroyed before Gate and Dir.
    TOpenImageDialog Dialog;
};

// There are nine filters with the combined one first, and each single filter repeats its pattern,
// as in "PC Paintbrush (*.pcx) (*.pcx)".
TEST_F(OpenImageDialogTest, StartsWithItsPartsAndFilter) {
    EXPECT_EQ(Dialog.findChild<QWidget*>(QStringLiteral("PicturePanel")), Dialog.PicturePanel);
    EXPECT_GE(Dialog.layout()->indexOf(Dialog.PicturePanel), 0);
    EXPECT_EQ(Dialog.findChild<QLabel*>(QStringLiteral("PictureLabel")), Dialog.PictureLabel);
    EXPECT_EQ(Dialog.findChild<QToolButton*>(QStringLiteral("PreviewButton")), Dialog.PreviewButton);
    EXPECT_EQ(Dialog.findChild<TSilentPaintPanel*>(QStringLiteral("PaintPanel")), Dialog.PaintPanel);
    EXPECT_EQ(Dialog.findChild<TPMultiImage*>(QStringLiteral("PaintBox")), Dialog.PaintBox);
    EXPECT_EQ(Dialog.PictureLabel->text(), QStringLiteral("Picture:"));
    EXPECT_FALSE(Dialog.PreviewButton->isEnabled());
    EXPECT_EQ(Dialog.PreviewButton->toolTip(), QStringLiteral("Preview"));
    EXPECT_EQ(Dialog.Filter(), QString::fromUtf8(SOpenImageFilter));
    const QStringList filters = Dialog.nameFilters();
    ASSERT_EQ(filters.size(), 9);
    EXPECT_EQ(filters.first(),
              QStringLiteral("All image file types (*.bmp *.emf *.jpg *.jpeg *.pcx *.png *.tga "
                             "*.tif *.wmf)"));
    EXPECT_EQ(filters[4], QStringLiteral("PC Paintbrush (*.pcx) (*.pcx)"));
    EXPECT_EQ(filters.last(), QStringLiteral("Windows Metafile (*.wmf) (*.wmf)"));
}

// The second file has an upper-case extension and is still read through LoadPCX, whose palette is
// the header map.
TEST_F(OpenImageDialogTest, PCXFilesOfEitherCaseArePreviewedThroughLoadPCX) {
    Select(Dir.WriteFile(QStringLiteral("mono.pcx"), MonoPCX()));
    ExpectPicture(QStringLiteral(" (10x2)"));
    Select(Dir.WriteFile(QStringLiteral("COLOUR.PCX"), SixteenColourPCX()));
    ExpectPicture(QStringLiteral(" (3x1)"));
    EXPECT_EQ(Dialog.PaintBox->Picture().Palette(), SixteenColourMap());
}

// A non-PCX file reaches the paint box by name, not as decoded bytes.
TEST_F(OpenImageDialogTest, OtherFormatsArePreviewedByName) {
    const QString png = Png(QStringLiteral("red.png"), QSize(5, 7));
    Select(png);
    ExpectPicture(QStringLiteral(" (5x7)"));
    EXPECT_EQ(Dialog.PaintBox->ImageName(), png);
}

// The expected size text comes from TMetafile reading the same bytes; a metafile cut to 200 bytes
// then shows nothing.
TEST_F(OpenImageDialogTest, MetafilesAreDrawnByTheMetafilePlayer) {
    for (const char* name : {"shapes.wmf", "shapes.emf"}) {
        QFile file(QStringLiteral(METAFILE_FIXTURES "/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const TMetafile metafile(file.readAll());
        Select(file.fileName());
        ExpectPicture(QStringLiteral(" (%1x%2)").arg(metafile.Width()).arg(metafile.Height()));
    }
    // A damaged metafile shows nothing.
    QFile source(QStringLiteral(METAFILE_FIXTURES "/shapes.wmf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    Select(Dir.WriteFile(QStringLiteral("cut.wmf"), source.readAll().left(200)));
    ExpectNone();
}

// Each case first shows a good PNG, so ExpectNone proves the old picture is cleared. The cases are
// a missing file, the folder itself, a PCX cut to 130 bytes and text named .png.
TEST_F(OpenImageDialogTest, WhatCannotBeShownShowsNone) {
    const QString png = Png(QStringLiteral("red.png"), QSize(5, 7));
    for (const QString& path : {Dir.File(QStringLiteral("missing.png")), Dir.Path(),
                                Dir.WriteFile(QStringLiteral("bad.pcx"), MonoPCX().left(130)),
                                Dir.WriteFile(QStringLiteral("bad.png"), QByteArray("not a picture"))}) {
        Select(png);
        ExpectPicture(QStringLiteral(" (5x7)"));
        Select(path);
        ExpectNone();
    }
}

// Reselecting the current path starts no load, so rewriting the file changes nothing. After a
// different selection the same path is loaded again and shows the new 2x1 picture.
TEST_F(OpenImageDialogTest, TheSameFileTwiceIsLoadedOnce) {
    const QString path = Dir.WriteFile(QStringLiteral("picture.pcx"), MonoPCX());
    Select(path);
    Dir.WriteFile(QStringLiteral("picture.pcx"), TrueColourPCX());
    Dialog.DoSelectionChange(path);
    EXPECT_FALSE(Dialog.PreviewPending());
    ExpectPicture(QStringLiteral(" (10x2)"));
    Select(Dir.Path());
    Select(path);
    ExpectPicture(QStringLiteral(" (2x1)"));
}

// Emitting the file dialog's own signal is enough to start the preview.
TEST_F(OpenImageDialogTest, CurrentChangedRunsTheSelectionChange) {
    Q_EMIT Dialog.currentChanged(Png(QStringLiteral("red.png"), QSize(4, 3)));
    WaitForPreview(Dialog);
    ExpectPicture(QStringLiteral(" (4x3)"));
}

// The loader holds slow.png, and events processed while it waits must show nothing yet. After the
// release the picture appears, and RanOnWindowThread stays false because the loader never ran on
// the application thread.
TEST_F(OpenImageDialogTest, APreviewIsMadeOffTheWindowThreadAndShownWhenReady) {
    const QString png = Png(QStringLiteral("slow.png"), QSize(6, 2));
    Dialog.PreviewLoader = TPreviewGate::Loader(Gate, png);
    Dialog.DoSelectionChange(png);
    WaitUntilHeld();
    // The window goes on while the picture is being made.
    QCoreApplication::processEvents();
    ExpectNothingYet();
    Gate->Release();
    WaitForPreview(Dialog);
    ExpectPicture(QStringLiteral(" (6x2)"));
    EXPECT_EQ(Dialog.PaintBox->ImageName(), png);
    EXPECT_FALSE(Gate->RanOnWindowThread);
}

// quick.png loads while slow.png is held, so Loaded is 1. After the release, waiting for the pool
// and processing events delivers the slow result, which must not replace the quick picture.
TEST_F(OpenImageDialogTest, TheNextSelectionDoesNotWaitAndAnEarlierPreviewIsDropped) {
    const QString slow = Png(QStringLiteral("slow.png"), QSize(6, 2));
    const QString quick = Png(QStringLiteral("quick.png"), QSize(4, 3));
    Dialog.PreviewLoader = TPreviewGate::Loader(Gate, slow);
    Dialog.DoSelectionChange(slow);
    WaitUntilHeld();
    Select(quick);
    ExpectPicture(QStringLiteral(" (4x3)"));
    EXPECT_EQ(Gate->Loaded, 1);
    // The slow preview ends after the quick one was shown: it is not shown.
    Gate->Release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(Gate->Loaded, 2);
    ExpectPicture(QStringLiteral(" (4x3)"));
    EXPECT_EQ(Dialog.PaintBox->ImageName(), quick);
}

// The dialog is shown, closed and destroyed while its loader is held. After the release the load
// still finishes once, and the events it leaves are processed with no dialog left.
TEST_F(OpenImageDialogTest, ClosingTheDialogWhileAPreviewIsMadeIsSafe) {
    const QString slow = Png(QStringLiteral("slow.png"), QSize(6, 2));
    auto dialog = std::make_unique<TOpenImageDialog>();
    dialog->PreviewLoader = TPreviewGate::Loader(Gate, slow);
    dialog->show();
    dialog->DoSelectionChange(slow);
    WaitUntilHeld();
    dialog->reject();
    dialog.reset();
    Gate->Release();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(Gate->Loaded, 1);
}

// An exception thrown by the loader counts as no picture.
TEST_F(OpenImageDialogTest, ALoaderThatFailsShowsNone) {
    Dialog.PreviewLoader = [](const QString&) -> TPreviewPicture { throw std::runtime_error("no picture"); };
    Select(Png(QStringLiteral("red.png"), QSize(5, 7)));
    ExpectNone();
}

// Runs look on the modal window once it shows, then presses Esc on it.
void WhenModalShown(std::function<void(QWidget*)> look, int triesLeft = 100) {
    // Scheduled before the click so it can fire while the modal window's event loop runs; it
    // retries every millisecond, up to 100 times, until a visible modal widget exists.
    QTimer::singleShot(1, [look, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if ((!modal || !modal->isVisible()) && triesLeft > 0)
            return WhenModalShown(look, triesLeft - 1);
        ASSERT_NE(modal, nullptr);
        look(modal);
        // Esc closes the modal window, letting the call that opened it return.
        QTest::keyClick(modal, Qt::Key_Escape);
    });
}

// The preview form is a tool window titled Preview holding the 5x7 picture, sized to the picture
// but no smaller than its minimum size hint.
TEST_F(OpenImageDialogTest, PreviewButtonShowsTheCopyInThePreviewWindow) {
    Select(Png(QStringLiteral("red.png"), QSize(5, 7)));
    bool looked = false;
    WhenModalShown([&looked](QWidget* modal) {
        looked = true;
        EXPECT_EQ(modal->objectName(), QStringLiteral("PreviewForm"));
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Preview"));
        EXPECT_TRUE(modal->windowFlags().testFlag(Qt::Tool));
        auto* form = qobject_cast<TPreviewForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Image()->PictureWidth(), 5);
        EXPECT_EQ(form->Image()->PictureHeight(), 7);
        EXPECT_EQ(form->size(), QSize(5, 7).expandedTo(form->minimumSizeHint()));
    });
    Dialog.PreviewButton->click();
    EXPECT_TRUE(looked);
}

TEST_F(OpenImageDialogTest, DoubleClickOnThePictureOpensThePreview) {
    Select(Dir.WriteFile(QStringLiteral("mono.pcx"), MonoPCX()));
    QString shown;
    WhenModalShown([&shown](QWidget* modal) { shown = modal->objectName(); });
    QTest::mouseDClick(Dialog.PaintBox, Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("PreviewForm"));
}

// Called with nothing selected, so PreviewClick must leave no modal window.
TEST_F(OpenImageDialogTest, PreviewOfNothingOpensNoWindow) {
    Dialog.PreviewClick();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Pictures within the limit keep their size, and larger ones shrink by the smaller ratio of limit
// to size. So 600x200 scales by 0.5 to 300x100, 100x400 by 0.5 to 50x200, and 100000x1 becomes 300
// wide with its height kept at 1. A zero side yields the limit; an empty limit yields 1x1.
TEST(PreviewSize, KeepsSmallPicturesAndShrinksLargeOnesToTheLimit) {
    const QSize limit(300, 200);
    EXPECT_EQ(TPreviewForm::PreviewSize(QSize(30, 20), limit), QSize(30, 20));
    EXPECT_EQ(TPreviewForm::PreviewSize(QSize(600, 200), limit), QSize(300, 100));
    EXPECT_EQ(TPreviewForm::PreviewSize(QSize(100, 400), limit), QSize(50, 200));
    EXPECT_EQ(TPreviewForm::PreviewSize(QSize(100000, 1), limit), QSize(300, 1));
    EXPECT_EQ(TPreviewForm::PreviewSize(QSize(0, 50), limit), limit);
    EXPECT_EQ(TPreviewForm::PreviewSize(QSize(50, 0), limit), limit);
    EXPECT_EQ(TPreviewForm::PreviewSize(QSize(500, 500), QSize()), QSize(1, 1));
}

// 10x5 in 100x100 scales to 100x50, centred by a 25-pixel top offset; a zero size on either side
// gives an empty rect.
TEST(PMultiImage, FitRectKeepsTheAspectCentredAndNeverDividesByZero) {
    EXPECT_EQ(TPMultiImage::FitRect(QSize(10, 5), QRect(0, 0, 100, 100)), QRect(0, 25, 100, 50));
    EXPECT_EQ(TPMultiImage::FitRect(QSize(5, 10), QRect(0, 0, 100, 100)), QRect(25, 0, 50, 100));
    EXPECT_TRUE(TPMultiImage::FitRect(QSize(0, 10), QRect(0, 0, 100, 100)).isEmpty());
    EXPECT_TRUE(TPMultiImage::FitRect(QSize(10, 0), QRect(0, 0, 100, 100)).isEmpty());
    EXPECT_TRUE(TPMultiImage::FitRect(QSize(10, 10), QRect(0, 0, 0, 100)).isEmpty());
}

// "BM" and 60 zero bytes give a bitmap of width 0; grab() forces a paint, which is what sets the
// caption.
TEST_F(OpenImageDialogTest, APictureThatCannotBePaintedSaysInvalidImage) {
    Dialog.resize(800, 500);
    // A bitmap file whose header has no size: it is no picture to decode.
    QByteArray bytes("BM");
    bytes.append(QByteArray(60, '\0'));
    Dialog.PaintBox->SetPicture(TBitmap(bytes));
    EXPECT_EQ(Dialog.PaintBox->PictureWidth(), 0);
    Dialog.PaintPanel->grab();
    EXPECT_EQ(Dialog.PaintPanel->Caption(), QStringLiteral("Invalid image"));
}

// The 2x1 true-colour picture is scaled to fill the paint box, so points a quarter and three
// quarters across show its left and right pixels.
TEST_F(OpenImageDialogTest, PicturesPaintIntoThePanel) {
    Dialog.resize(800, 500);
    Select(Dir.WriteFile(QStringLiteral("true.pcx"), TrueColourPCX()));
    const QImage shot = Dialog.PaintBox->grab().toImage();
    EXPECT_EQ(shot.pixel(shot.width() * 3 / 4, shot.height() / 2), qRgb(20, 40, 60));
    EXPECT_EQ(shot.pixel(shot.width() / 4, shot.height() / 2), qRgb(10, 30, 50));
    EXPECT_EQ(Dialog.PaintPanel->Caption(), QString());
}

} // namespace

namespace {

// The file name box's completion list closes with the dialog, and the dialog,
// kept for its next use, does not bring it back while it is closed.
TEST_F(OpenImageDialogTest, TheNameCompletionListClosesWithTheDialog) {
    Png(QStringLiteral("apple.png"), QSize(2, 2));
    Png(QStringLiteral("apricot.png"), QSize(2, 2));
    Dialog.setDirectory(Dir.Path());
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    auto* name = Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QCompleter* completer = Dialog.NameCompleter();
    ASSERT_NE(completer, nullptr);
    QWidget* list = completer->popup();
    // The folder is listed in the background: the completion offers names once
    // the listing has arrived.
    auto* view = Dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) >= 2; },
                                WaitLimitMs));
    name->setFocus();
    // "ap" matches both apple.png and apricot.png, so the completion list opens.
    QTest::keyClicks(name, QStringLiteral("ap"));
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, WaitLimitMs));

    // reject only hides the dialog; it stays alive, as a dialog kept for reuse would.
    Dialog.reject();
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_FALSE(list->isVisible());
    // What would show it again while the dialog is closed: the completion asked
    // for once more, as a folder's listing arriving late asks for it.
    completer->complete();
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
}

} // namespace
