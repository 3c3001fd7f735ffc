#pragma once

#include "carddoc/CardLayout.h"
#include "editor/app/Main.h"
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
    // The files the editor keeps for its user: in the user's configuration and
    // data folders, which the fixture keeps in Dir (as "user/...").
    QString UserConfigFile(const QString& name) const;
    QString UserDataFile(const QString& name) const;
    // The same relative to Dir, for its ReadFile and WriteFile.
    static QString UserConfigName(const QString& name);
    static QString UserDataName(const QString& name);
    // A document window with a new card, put into the main window's MDI area.
    TCardForm& AddWindow(TCardLayout layout = TCardLayout::BifoldVertical);
    // An event due today, in the calendar of the started main window.
    void AddDueEvent();

    std::unique_ptr<TMainForm> Form;

private:
    QString FSavedProgramFileName;
    QString FSavedProgramDir;
    QString FSavedDisplayName;
    QByteArray FSavedUserFolders[3];
};

} // namespace brevanto
