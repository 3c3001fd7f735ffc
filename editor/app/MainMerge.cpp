// The main window's Database menu, record navigator and form commands.

#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/forms/FormActions.h"
#include "editor/merge/DatabaseCommands.h"
#include "editor/merge/RecordNavigator.h"
#include "platform/db/controls/DBNavigator.h"

#include <QMenuBar>
#include <QToolBar>

namespace brevanto {

void TMainForm::CreateMergeCommands() {
    DatabaseCommands = new TDatabaseCommands(this, ViewPanel);
    DatabaseCommands->OpenCards = [this] {
        QList<TCard*> cards;
        for (TCardForm* form : CardFormList())
            cards.append(form->Card());
        return cards;
    };
    ViewPanel->addSeparator();
    ViewPanel->addActions({DatabaseCommands->ADatabaseCreate, DatabaseCommands->ADatabaseConnect,
                           DatabaseCommands->ADatabaseConnectAddressBook,
                           DatabaseCommands->ADatabaseDisconnect, DatabaseCommands->ADatabaseEdit});
    ViewPanel->addWidget(DatabaseCommands->Navigator()->Navigator());
    QMenu* database = DatabaseCommands->CreateMenu(this);
    // The command state enables the menu while a document window is active.
    database->menuAction()->setObjectName(QString::fromLatin1(CommandName(TCommand::ADatabase)));
    menuBar()->insertMenu(MTools->menuAction(), database);

    FormActions = new TFormActions(this);
    // Clear and Fill In end the Edit menu; the input order follows Locked.
    MEdit->addSeparator();
    MEdit->addActions({FormActions->AClearForm, FormActions->AFillInForm});
    MObject->insertAction(
        findChild<QAction*>(QString::fromLatin1(CommandName(TCommand::ACenterHorizontally))),
        FormActions->AFieldObjectInputOrder);
    QMenu* personalize = new QMenu(QStringLiteral("Per&sonalize"), this);
    personalize->addAction(FormActions->APersonalize);
    menuBar()->insertMenu(MEvents->menuAction(), personalize);
}

void TMainForm::UpdateMergeCommands() {
    if (DatabaseCommands)
        DatabaseCommands->UpdateActions();
}

} // namespace brevanto
