#include "platform/scan/Scanner.h"

#include "platform/scan/ScanOptionsDialog.h"
#include "platform/scan/ScanProgressDialog.h"
#include "platform/scan/SourceDialog.h"
#include "tests/support/TempDir.h"

#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

// SANE's test backend stops its reader thread asynchronously, so a buffer the
// thread has not yet freed may be left behind; those leaks are the backend's. It
// is kept loaded (below) so that the leak checker can name it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libsane-test.so\n";
}

namespace {

// SANE's test backend, configured by the test: 10 x 20 mm at 254 dpi gives a
// picture of 100 x 200 pixels.
const std::map<std::string, std::string> TestDevice = {
    {"number_of_devices", "2"},
    {"mode", "Gray"},
    {"depth", "8"},
    {"resolution", "254"},
    {"tl_x", "0"},
    {"tl_y", "0"},
    {"br_x", "10"},
    {"br_y", "20"},
    {"test-picture", "\"Solid white\""},
};

class ScannerTest : public ::testing::Test {
protected:
    // SANE reads SANE_CONFIG_DIR once a process, so the tests share one folder for
    // the life of the process and each writes its configuration there.
    static TempDir& Config() {
        static TempDir folder;
        static void* backend = dlopen(SANE_TEST_BACKEND, RTLD_LAZY | RTLD_NODELETE);
        EXPECT_NE(backend, nullptr) << SANE_TEST_BACKEND;
        qputenv("SANE_CONFIG_DIR", folder.Path().toLocal8Bit());
        return folder;
    }

    // Starts SANE on a configuration of the test's own: the test backend alone
    // (none with devices false), with the settings given over TestDevice's.
    std::unique_ptr<TScanner> NewScanner(const std::map<std::string, std::string>& settings = {},
                                         bool devices = true) {
        Config().WriteFile("dll.conf", devices ? "test\n" : "");
        std::map<std::string, std::string> all = settings;
        all.insert(TestDevice.begin(), TestDevice.end());
        QByteArray conf;
        for (const auto& [key, value] : all)
            conf.append(key + " " + value + "\n");
        Config().WriteFile("test.conf", conf);
        auto scanner = std::make_unique<TScanner>();
        scanner->SetHideUI(true);
        return scanner;
    }
};

// Runs action on the modal window of type T once it shows (and is ready).
template <typename T>
void WhenShown(std::function<void(T*)> action, std::function<bool(T*)> ready = {}, int triesLeft = 10000) {
    QTimer::singleShot(triesLeft == 10000 ? 0 : 1, [action, ready, triesLeft] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window && window->isVisible() && (!ready || ready(window)))
            action(window);
        else if (triesLeft > 0)
            WhenShown<T>(action, ready, triesLeft - 1);
        else
            ADD_FAILURE() << "the window never showed";
    });
}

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
        images[threePass] = bitmap->ToImage().convertToFormat(QImage::Format_RGB32);
    }
    EXPECT_EQ(images[0].size(), QSize(100, 200));
    EXPECT_FALSE(IsFilledWith(images[0], images[0].pixel(0, 0)));
    EXPECT_EQ(images[0], images[1]);
}

TEST_F(ScannerTest, AFailingDeviceGivesNoImageAndSaysWhy) {
    // The device is in use elsewhere. (A failure in the middle of a scan is not
    // made here: the test backend stops its reader thread asynchronously, which
    // can leave the process's allocator locked.)
    auto scanner = NewScanner();
    SANE_Handle elsewhere = nullptr;
    ASSERT_EQ(sane_open("test:0", &elsewhere), SANE_STATUS_GOOD);
    EXPECT_EQ(scanner->Acquire(nullptr), nullptr);
    EXPECT_EQ(scanner->LastError(), "Device busy");
    sane_close(elsewhere);
    EXPECT_NE(scanner->Acquire(nullptr), nullptr);
}

TEST_F(ScannerTest, WithoutDevicesThereIsNothingToChooseOrAcquire) {
    auto scanner = NewScanner({}, false);
    EXPECT_TRUE(scanner->IsAvailable());
    EXPECT_TRUE(scanner->Sources().empty());
    EXPECT_EQ(scanner->Acquire(nullptr), nullptr);
    EXPECT_EQ(scanner->LastError(), SNoImageSource);

    bool checked = false;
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
        mode->activated(mode->currentIndex());
        EXPECT_EQ(dialog->Status->text(), "");
        dialog->ScanButton->click();
    });
    std::unique_ptr<TBitmap> bitmap = scanner->Acquire(nullptr);
    ASSERT_NE(bitmap, nullptr) << scanner->LastError().toStdString();
    EXPECT_EQ(bitmap->ToImage().size(), QSize(50, 100));
    EXPECT_TRUE(bitmap->ToImage().allGray()); // "Solid white" in colour
}

TEST_F(ScannerTest, CancellingTheDevicesSettingsAcquiresNothing) {
    auto scanner = NewScanner();
    scanner->SetHideUI(false);
    WhenShown<TScanOptionsDialog>([](TScanOptionsDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(scanner->Acquire(nullptr), nullptr);
    EXPECT_EQ(scanner->LastError(), "");
}

TEST_F(ScannerTest, CancellingTheScanStopsTheDeviceAndAcquiresNothing) {
    // A byte a read with a pause after each: the scan lasts until cancelled.
    auto scanner = NewScanner({{"read-limit", "true"},
                               {"read-limit-size", "1"},
                               {"read-delay", "true"},
                               {"read-delay-duration", "1000"}});
    bool stayedOpen = false;
    // Cancelled once the device sends the image (the test backend cannot stop
    // before its reader has started).
    WhenShown<TScanProgressDialog>(
        [&](TScanProgressDialog* dialog) {
            dialog->CancelButton->click();
            stayedOpen = dialog->isVisible() && !dialog->CancelButton->isEnabled();
        },
        [](TScanProgressDialog* dialog) { return dialog->Progress->value() > 0; });
    EXPECT_EQ(scanner->Acquire(nullptr), nullptr);
    EXPECT_EQ(scanner->LastError(), "");
    EXPECT_TRUE(stayedOpen);
}

} // namespace
