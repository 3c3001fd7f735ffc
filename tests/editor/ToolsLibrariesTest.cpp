// The outside libraries of the tool commands: loaded from their plug-ins when
// first used, never linked into the editor.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "editor/tools/ToolLibraries.h"
#include "editor/tools/ToolsCommands.h"
#include "foundation/utilities/ProgramFolder.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/ToolsTestSupport.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTimer>

// SANE's test backend stops its reader thread asynchronously and may leave a
// buffer behind; those leaks are the backend's. It is kept loaded (below) so
// that the leak checker can name it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libsane-test.so\n";
}

namespace brevanto {

namespace {

// Whether a library whose file name contains name is loaded in this process
// (the tests of a program may share one process, so only what is loaded after a
// command can be told; that nothing is linked in is told by the program's list).
bool LibraryLoaded(const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(name);
}

TEST(ToolsLibraries, TheEditorProgramLinksNoneOfThem) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(BREVANTO_PROGRAM_FILE)});
    ASSERT_TRUE(ldd.waitForFinished(-1));
    const QByteArray libraries = ldd.readAllStandardOutput();
    ASSERT_TRUE(libraries.contains("libQt6Widgets")) << libraries.constData();
    for (const char* library :
         {"libhunspell", "libpocketsphinx", "libsphinxbase", "libsane", "libQt6Multimedia"})
        EXPECT_FALSE(libraries.contains(library)) << library;
}

class ToolsLibrariesTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        ResetToolLibraries();
    }
    void TearDown() override {
        Form.reset();
        UnregisterObjectClass(tmPicture);
        MainFormTest::TearDown();
    }
};

TEST_F(ToolsLibrariesTest, TheSpellerIsLoadedOnFirstUseAndKeepsTheUsersWords) {
    const QString userDictionary = Dir.File(QStringLiteral("USERDCT.TXT"));
    std::unique_ptr<TSpeller> speller =
        ToolLibraries().CreateSpeller(nullptr, QStringLiteral(BREVANTO_PROGRAM_DIR), userDictionary);
    EXPECT_TRUE(LibraryLoaded("libbrevanto_spell.so"));
    EXPECT_TRUE(LibraryLoaded("libhunspell"));
    EXPECT_TRUE(speller->IsKnownWord(QStringLiteral("birthday")));
    EXPECT_FALSE(speller->IsKnownWord(QStringLiteral("Brevanto")));
    speller->AddWord(QStringLiteral("Brevanto"));
    EXPECT_TRUE(speller->IsKnownWord(QStringLiteral("Brevanto")));
    EXPECT_EQ(speller->UserDictionaryPath(), userDictionary);
    EXPECT_TRUE(Dir.ReadFile(QStringLiteral("USERDCT.TXT")).toUpper().contains("BREVANTO"));
}

TEST_F(ToolsLibrariesTest, AMissingDictionaryIsAnErrorWithTheUsersMessage) {
    std::unique_ptr<TSpeller> speller = ToolLibraries().CreateSpeller(
        nullptr, Dir.File(QStringLiteral("nowhere")), Dir.File(QStringLiteral("U.TXT")));
    try {
        speller->IsKnownWord(QStringLiteral("word"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("ENGLISH")) << e.Message().toStdString();
    }
}

// SANE's test backend scans a white picture of 100 x 200 pixels; the device's
// own settings show first and are confirmed.
TEST_F(ToolsLibrariesTest, AScannedTestPictureIsPlacedInTheDocument) {
    Dir.WriteFile(QStringLiteral("sane/dll.conf"), "test\n");
    Dir.WriteFile(
        QStringLiteral("sane/test.conf"),
        "number_of_devices 1\nmode Gray\ndepth 8\nresolution 254\ntl_x 0\ntl_y 0\nbr_x 10\nbr_y 20\n"
        "test-picture \"Solid white\"\nread-delay false\n");
    qputenv("SANE_CONFIG_DIR", Dir.File(QStringLiteral("sane")).toLocal8Bit());
    static void* backend = dlopen(SANE_TEST_BACKEND, RTLD_LAZY | RTLD_NODELETE);
    ASSERT_NE(backend, nullptr) << SANE_TEST_BACKEND;
    RegisterObjectClass(tmPicture, TObjectClass{QStringLiteral("Add &Pictures"),
                                                [] { return std::make_unique<TToolsTestObject>(); }});
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    int settingsShown = 0;
    QTimer confirm;
    confirm.setInterval(0);
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && QByteArray(modal->metaObject()->className()) == "TScanOptionsDialog") {
            ++settingsShown;
            QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
        }
    });
    confirm.start();

    form.Tools()->AAcquire->trigger();
    confirm.stop();
    qunsetenv("SANE_CONFIG_DIR");

    EXPECT_TRUE(LibraryLoaded("libbrevanto_scan.so"));
    EXPECT_GE(settingsShown, 1);
    ASSERT_EQ(window.CurrentCardPage()->GetPanel(form.CurrentPanel())->Count(), 1)
        << Messages.join('\n').toStdString();
    auto* picture =
        dynamic_cast<TToolsTestObject*>(window.CurrentCardPage()->GetPanel(form.CurrentPanel())->GetItem(0));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->Picture, nullptr);
    EXPECT_EQ(picture->Picture->Width(), 100);
    EXPECT_EQ(picture->Picture->Height(), 200);
    // A pixel of a scan that gives no finer resolution is a hundredth of an inch.
    EXPECT_EQ(picture->Bounds().Width(), 100);
    EXPECT_EQ(picture->Bounds().Height(), 200);
    EXPECT_TRUE(window.Card()->Modified());
}

} // namespace

} // namespace brevanto
