#include "tests/editor/MainFormTestSupport.h"

#include "carddoc/Card.h"
#include "editor/CardWin.h"
#include "editor/EventTable.h"
#include "foundation/utilities/ProgramFolder.h"
#include "platform/rtl/DateTime.h"

#include <QDate>
#include <QGuiApplication>

namespace brevanto {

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
}

void MainFormTest::TearDown() {
    // Nothing a test left modified asks at shut-down.
    if (Form) {
        for (TCardForm* window : Form->CardFormList())
            window->Card()->SetModified(false);
    }
    Form.reset();
    QGuiApplication::setApplicationDisplayName(FSavedDisplayName);
    ProgramDir = FSavedProgramDir;
    ProgramFileName = FSavedProgramFileName;
    CardModelTest::TearDown();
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
