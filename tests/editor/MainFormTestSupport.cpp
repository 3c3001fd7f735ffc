/*
 * Runs each main-window test in its own program folder. SetUp saves the program file name, the
 * program folder, the display name and the three XDG folder variables, then points them into Dir
 * and creates the empty required files and the user folders. TearDown clears modified flags,
 * destroys the form, then puts back everything SetUp saved. Start must run before AddWindow or
 * AddDueEvent, since both dereference Form.
 */
#include "tests/editor/MainFormTestSupport.h"

#include "carddoc/Card.h"
#include "editor/document/CardWin.h"
#include "editor/events/EventTable.h"
#include "foundation/utilities/ProgramFolder.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/TestUserFolders.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>

namespace brevanto {

namespace {

// The index order here matches FSavedUserFolders, which keeps the caller's values for TearDown.
const char* const UserFolderVariables[3] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};

} // namespace

void MainFormTest::SetUp() {
    CardModelTest::SetUp();
    FSavedProgramFileName = ProgramFileName;
    FSavedProgramDir = ProgramDir;
    FSavedDisplayName = QGuiApplication::applicationDisplayName();
    ProgramDir = Dir.Path();
    ProgramFileName = Dir.File(QStringLiteral("brevanto"));
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(SApplicationTitle));
    for (const QString& name : RequiredEditorFiles)
        Dir.WriteFile(name, QByteArray());
    for (int i = 0; i < 3; ++i)
        FSavedUserFolders[i] = qgetenv(UserFolderVariables[i]);
    UseUserFoldersIn(Dir.File(QStringLiteral("user")));
    // Tests write the user's files before a start, as an earlier run would have.
    QDir().mkpath(UserConfigFile(QString()));
    QDir().mkpath(UserDataFile(QString()));
}

void MainFormTest::TearDown() {
    // Nothing a test left modified asks at shut-down.
    if (Form) {
        for (TCardForm* window : Form->CardFormList())
            window->Card()->SetModified(false);
    }
    // The form is destroyed before the variables and program paths are restored, so its shut-down
    // still sees the test's folders.
    Form.reset();
    for (int i = 0; i < 3; ++i)
        qputenv(UserFolderVariables[i], FSavedUserFolders[i]);
    QGuiApplication::setApplicationDisplayName(FSavedDisplayName);
    ProgramDir = FSavedProgramDir;
    ProgramFileName = FSavedProgramFileName;
    CardModelTest::TearDown();
}

QString MainFormTest::UserConfigName(const QString& name) {
    return QStringLiteral("user/config/brevanto/") + name;
}

QString MainFormTest::UserDataName(const QString& name) {
    return QStringLiteral("user/data/brevanto/") + name;
}

QString MainFormTest::UserConfigFile(const QString& name) const {
    return Dir.File(UserConfigName(name));
}

QString MainFormTest::UserDataFile(const QString& name) const {
    return Dir.File(UserDataName(name));
}

TMainForm& MainFormTest::Start(const QStringList& arguments) {
    Form = std::make_unique<TMainForm>(arguments);
    return *Form;
}

TCardForm& MainFormTest::AddWindow(TCardLayout layout) {
    Form->SetNewDocumentLayout(layout);
    auto* window = new TCardForm(*Form);
    window->SetCard(std::make_unique<TCard>(layout, 0));
    Form->AddCardForm(window);
    return *window;
}

void MainFormTest::AddDueEvent() {
    AddEvent(*Form->EventTable(), QStringLiteral("Anniversary"), 3, QDateToDateTime(QDate::currentDate()));
}

} // namespace brevanto
