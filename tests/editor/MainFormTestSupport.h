#pragma once

#include "carddoc/CardLayout.h"
#include "editor/Main.h"
#include "tests/carddoc/CardTestSupport.h"

#include <memory>

#include <QString>
#include <QStringList>

namespace brevanto {

class TCardForm;

// The main window started in a program folder of its own (Dir), with the
// required files there unless a test takes one away.
class MainFormTest : public CardModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TMainForm& Start(const QStringList& arguments = {});
    // A document window with a new card, put into the main window's MDI area.
    TCardForm& AddWindow(TCardLayout layout = TCardLayout::BifoldVertical);
    // An event due today, in the calendar of the started main window.
    void AddDueEvent();

    std::unique_ptr<TMainForm> Form;

private:
    QString FSavedProgramFileName;
    QString FSavedProgramDir;
    QString FSavedDisplayName;
};

} // namespace brevanto
