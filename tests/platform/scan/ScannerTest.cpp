/*
 * Drives TScanner against SANE's test backend, configured through SaneBackendTest. It covers
 * acquiring grey and colour images at each depth, one pass against three, a busy device, having no
 * devices, and the source chooser. It also covers the device settings dialog and cancelling from
 * the progress dialog, including a cancel taken after the whole image has arrived. The calls under
 * test block in modal dialogs, so each test schedules its handling of the dialog beforehand, with
 * WhenShown or an event filter, and the handling runs inside that dialog's event loop.
 */
#include "platform/scan/Scanner.h"

#include "platform/scan/ScanOptionsDialog.h"
#include "platform/scan/ScanProgressDialog.h"
#include "platform/scan/SourceDialog.h"
#include "tests/platform/scan/SaneBackendTest.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

namespace {

class ScannerTest : public SaneBackendTest {};

// Runs action on the modal window of type T once it shows (and is ready).
template <typename T>
void WhenShown(std::function<void(T*)> action, std::function<bool(T*)> ready = {}, int triesLeft = 10000) {
    // The first try runs as soon as the event loop turns, and each later try waits 1 ms. Every try
    // is a new single-shot timer, so the dialog's own loop processes events in between. After
    // 10000 retries, the test fails.
    QTimer::singleShot(triesLeft == 10000 ? 0 : 1, [action, ready, triesLeft] {
        // qobject_cast gives null when there is no modal window or it is of another type, and the
        // timer then keeps waiting.
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window && window->isVisible() && (!ready || ready(window)))
            action(window);
        else if (triesLeft > 0)
            WhenShown<T>(action, ready, triesLeft - 1);
        else
            ADD_FAILURE() << "the window never showed";
    });
}

// Every pixel must match exactly. An empty image counts as filled.
bool IsFilledWith(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

TEST_F(ScannerTest, AcquiresAGreyImageOfTheDevicesSize) {
    auto scanner = NewScanner();
    ASSERT_TRUE(scanner->IsAvailable());
    std::unique_ptr<TBitmap> bitmap = scanner->Acquire(nullptr);
    ASSERT_NE(bitmap, nullptr) << scanner->LastError().toStdString();
    EXPECT_EQ(bitmap->Width(), 100);
    EXPECT_EQ(bitmap->Height(), 200);
    // 10 mm at 254 dpi is 100 pixels and 20 mm is 200. The default picture is solid white.
    EXPECT_TRUE(IsFilledWith(bitmap->ToImage(), qRgb(255, 255, 255)));
    EXPECT_EQ(scanner->LastError(), "");
}

struct PictureCase {
    const char* Mode;
    const char* Depth;
    const char* Picture;
    QRgb Colour;
};

TEST_F(ScannerTest, ReadsEveryDepthOfGreyAndColour) {
    const PictureCase cases[] = {
        {"Gray", "1", "\"Solid black\"", qRgb(0, 0, 0)},
        {"Gray", "1", "\"Solid white\"", qRgb(255, 255, 255)},
        {"Gray", "16", "\"Solid white\"", qRgb(255, 255, 255)},
        {"Color", "8", "\"Solid black\"", qRgb(0, 0, 0)},
        {"Color", "16", "\"Solid white\"", qRgb(255, 255, 255)},
    };
    for (const PictureCase& c : cases) {
        // NewScanner's insert does not overwrite keys already present, so these settings win over
        // the defaults.
        auto scanner = NewScanner({{"mode", c.Mode}, {"depth", c.Depth}, {"test-picture", c.Picture}});
        std::unique_ptr<TBitmap> bitmap = scanner->Acquire(nullptr);
        ASSERT_NE(bitmap, nullptr) << c.Mode << c.Depth << ": " << scanner->LastError().toStdString();
        QImage image = bitmap->ToImage();
        EXPECT_EQ(image.size(), QSize(100, 200)) << c.Mode << c.Depth;
        EXPECT_TRUE(IsFilledWith(image, c.Colour)) << c.Mode << c.Depth << c.Picture;
    }
}

TEST_F(ScannerTest, AColourPatternScannedInThreePassesIsTheOneScannedInOne) {
    QImage images[2];
    for (bool threePass : {false, true}) {
        auto scanner = NewScanner({{"mode", "Color"},
                                   {"test-picture", "\"Color pattern\""},
                                   {"three-pass", threePass ? "true" : "false"}});
        std::unique_ptr<TBitmap> bitmap = scanner->Acquire(nullptr);
        ASSERT_NE(bitmap, nullptr) << scanner->LastError().toStdString();
        // Both images are brought to one format so their comparison does not depend on how each
        // pass built the picture. The bool indexes 0 for one pass and 1 for three.
        images[threePass] = bitmap->ToImage().convertToFormat(QImage::Format_RGB32);
    }
    EXPECT_EQ(images[0].size(), QSize(100, 200));
    // The pattern is not one colour, so the equality check that follows compares actual content.
    EXPECT_FALSE(IsFilledWith(images[0], images[0].pixel(0, 0)));
    EXPECT_EQ(images[0], images[1]);
}

TEST_F(ScannerTest, AFailingDeviceGivesNoImageAndSaysWhy) {
    // The device is in use elsewhere. (A failure in the middle of a scan is not
    // made here: the test backend stops its reader thread asynchronously, which
    // can leave the process's allocator locked.)
    auto scanner = NewScanner();
    SANE_Handle elsewhere = nullptr;
    // Opening test:0 directly holds the device, so the scanner's own open fails as busy. After it
    // is closed, the next Acquire succeeds, so the failure does not stick.
    ASSERT_EQ(sane_open("test:0", &elsewhere), SANE_STATUS_GOOD);
    EXPECT_EQ(scanner->Acquire(nullptr), nullptr);
    EXPECT_EQ(scanner->LastError(), "Device busy");
    sane_close(elsewhere);
    EXPECT_NE(scanner->Acquire(nullptr), nullptr);
}

TEST_F(ScannerTest, WithoutDevicesThereIsNothingToChooseOrAcquire) {
    // With no backends listed, the scanner is still available but lists no sources, and Acquire
    // reports SNoImageSource.
    auto scanner = NewScanner({}, false);
    EXPECT_TRUE(scanner->IsAvailable());
    EXPECT_TRUE(scanner->Sources().empty());
    EXPECT_EQ(scanner->Acquire(nullptr), nullptr);
    EXPECT_EQ(scanner->LastError(), SNoImageSource);

    bool checked = false;
    // The chooser is scheduled before SelectImageSource blocks in it. Rejecting it returns false
    // and leaves the source name empty.
    WhenShown<TSourceDialog>([&](TSourceDialog* dialog) {
        EXPECT_EQ(dialog->Sources->count(), 0);
        EXPECT_FALSE(dialog->NoSources->isHidden());
        EXPECT_FALSE(dialog->OKButton->isEnabled());
        checked = true;
        dialog->reject();
    });
    EXPECT_FALSE(scanner->SelectImageSource(nullptr));
    EXPECT_TRUE(checked);
    EXPECT_EQ(scanner->SourceName(), "");
}

TEST_F(ScannerTest, TheSourceChooserListsTheDevicesAndKeepsTheChoice) {
    auto scanner = NewScanner();
    WhenShown<TSourceDialog>([](TSourceDialog* dialog) {
        ASSERT_EQ(dialog->Sources->count(), 2);
        EXPECT_TRUE(dialog->Sources->item(0)->text().contains("test:0"));
        EXPECT_TRUE(dialog->NoSources->isHidden());
        // Row 1 is "test:1", which is the name expected once OK is clicked.
        dialog->Sources->setCurrentRow(1);
        dialog->OKButton->click();
    });
    EXPECT_TRUE(scanner->SelectImageSource(nullptr));
    EXPECT_EQ(scanner->SourceName(), "test:1");

    // Shown again, the chooser starts at the source chosen; cancelling keeps it.
    WhenShown<TSourceDialog>([](TSourceDialog* dialog) {
        EXPECT_EQ(dialog->Sources->currentRow(), 1);
        dialog->Sources->setCurrentRow(0);
        dialog->reject();
    });
    // The cancelled chooser keeps "test:1" even though row 0 was selected before rejecting, and
    // that source still scans.
    EXPECT_FALSE(scanner->SelectImageSource(nullptr));
    EXPECT_EQ(scanner->SourceName(), "test:1");
    EXPECT_NE(scanner->Acquire(nullptr), nullptr);
}

TEST_F(ScannerTest, TheDevicesSettingsShowBeforeTheScanAndApply) {
    auto scanner = NewScanner();
    scanner->SetHideUI(false);
    WhenShown<TScanOptionsDialog>([](TScanOptionsDialog* dialog) {
        auto* resolution = dialog->Options->widget()->findChild<QDoubleSpinBox*>("resolution");
        auto* mode = dialog->Options->widget()->findChild<QComboBox*>("mode");
        ASSERT_NE(resolution, nullptr);
        ASSERT_NE(mode, nullptr);
        EXPECT_DOUBLE_EQ(resolution->value(), 254);
        EXPECT_EQ(mode->currentText(), "Gray");
        resolution->setValue(127);
        mode->setCurrentText("Color");
        // activated is emitted by hand because setCurrentText alone does not emit it, and the
        // dialog applies the mode on that signal.
        mode->activated(mode->currentIndex());
        EXPECT_EQ(dialog->Status->text(), "");
        dialog->ScanButton->click();
    });
    std::unique_ptr<TBitmap> bitmap = scanner->Acquire(nullptr);
    ASSERT_NE(bitmap, nullptr) << scanner->LastError().toStdString();
    // Halving the resolution to 127 dpi halves each side, from 100 by 200 to 50 by 100. The colour
    // scan of solid white is still all grey.
    EXPECT_EQ(bitmap->ToImage().size(), QSize(50, 100));
    EXPECT_TRUE(bitmap->ToImage().allGray()); // "Solid white" in colour
}

TEST_F(ScannerTest, CancellingTheDevicesSettingsAcquiresNothing) {
    auto scanner = NewScanner();
    scanner->SetHideUI(false);
    WhenShown<TScanOptionsDialog>([](TScanOptionsDialog* dialog) { dialog->reject(); });
    // Rejecting the settings gives no image but no error text either: a cancel is not reported as
    // a failure.
    EXPECT_EQ(scanner->Acquire(nullptr), nullptr);
    EXPECT_EQ(scanner->LastError(), "");
}

TEST_F(ScannerTest, CancellingTheScanStopsTheDeviceAndAcquiresNothing) {
    // 2000 x 1600 pixels, 3.2 MB: the backend writes its picture 64 KiB at a time,
    // each after a pause of 200 ms, so the whole of it would take 10 seconds.
    auto scanner = NewScanner(
        {{"br_x", "200"}, {"br_y", "160"}, {"read-delay", "true"}, {"read-delay-duration", "200000"}});
    bool stayedOpen = false;
    int mostShown = 0;
    // Cancelled once the first bytes arrive, when the backend pauses before it
    // sends more (it cannot be stopped safely before, or while it writes: see
    // ScanJobTest).
    WhenShown<TScanProgressDialog>(
        [&](TScanProgressDialog* dialog) {
            // Progress shown after the click is tracked too, so mostShown tells whether the device
            // went on to send everything.
            QObject::connect(dialog->Progress, &QProgressBar::valueChanged,
                             [&](int percent) { mostShown = std::max(mostShown, percent); });
            dialog->CancelButton->click();
            // Right after the click, the dialog must still be open, with its button disabled and
            // "Cancelling..." shown while the device stops.
            stayedOpen = dialog->isVisible() && !dialog->CancelButton->isEnabled() &&
                         dialog->Message->text() == "Cancelling...";
        },
        [](TScanProgressDialog* dialog) { return dialog->Progress->value() > 0; });
    EXPECT_EQ(scanner->Acquire(nullptr), nullptr);
    EXPECT_EQ(scanner->LastError(), "");
    EXPECT_TRUE(stayedOpen);
    // 200 mm and 160 mm at 254 dpi give 2000 by 1600 grey pixels, about 49 writes of 64 KiB each
    // 200 ms apart. Below 100 percent means the scan was stopped early.
    EXPECT_LT(mostShown, 100) << "the device sent the whole image";
}

// Clicks Cancel on the scan's progress when the dialog is about to handle the end
// of the scan: the device has sent the whole image and the scanning thread has
// ended. Both come to the dialog as queued calls, the end after the last progress.
class TCancelAtTheEnd : public QObject {
public:
    // A filter on the application sees the events of every object, including the progress dialog's
    // queued calls, which arrive as QEvent::MetaCall.
    TCancelAtTheEnd() { QApplication::instance()->installEventFilter(this); }
    bool Taken = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<TScanProgressDialog*>(watched);
        // At 100 percent with the button still enabled, the queued call now due is the end of the
        // scan, and no cancel has been taken yet. The click disables the button, so it happens
        // once.
        if (dialog && event->type() == QEvent::MetaCall && dialog->Progress->value() == 100 &&
            dialog->CancelButton->isEnabled()) {
            dialog->CancelButton->click();
            Taken = dialog->Message->text() == "Cancelling...";
        }
        // Returning false lets the dialog still handle the call after the click.
        return false;
    }
};

TEST_F(ScannerTest, ACancelTakenAfterTheDeviceSentTheWholeImageAcquiresNothing) {
    auto scanner = NewScanner();
    TCancelAtTheEnd cancel;
    // The image was sent whole, yet the cancel taken before the end was handled discards it,
    // without error text.
    EXPECT_EQ(scanner->Acquire(nullptr), nullptr);
    EXPECT_EQ(scanner->LastError(), "");
    EXPECT_TRUE(cancel.Taken);
}

} // namespace
