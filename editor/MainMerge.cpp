// The main window's Database menu, record navigator and form commands.

#include "editor/DatabaseCommands.h"
#include "editor/FormActions.h"
#include "editor/Main.h"
#include "editor/RecordNavigator.h"
#include "platform/db/controls/DBNavigator.h"

#include <QMenuBar>
#include <QToolBar>

namespace brevanto {

void TMainForm::CreateMergeCommands() {
    // The object name lets the main window save and restore the toolbar's state; the toolbar stays
    // fixed in place.
    QToolBar* viewPanel = addToolBar(QStringLiteral("ViewPanel"));
    viewPanel->setObjectName(QStringLiteral("ViewPanel"));
    viewPanel->setMovable(false);
    viewPanel->setFloatable(false);
    DatabaseCommands = new TDatabaseCommands(this, viewPanel);
    viewPanel->addActions({DatabaseCommands->ADatabaseCreate, DatabaseCommands->ADatabaseConnect,
                           DatabaseCommands->ADatabaseConnectAddressBook,
                           DatabaseCommands->ADatabaseDisconnect, DatabaseCommands->ADatabaseEdit});
    viewPanel->addWidget(DatabaseCommands->Navigator()->Navigator());
    // The menu goes in before the Tools menu, so MTools must exist before this runs; Personalize
    // is inserted the same way after it, giving Database, Personalize, Tools.
    menuBar()->insertMenu(MTools->menuAction(), DatabaseCommands->CreateMenu(this));

    FormActions = new TFormActions(this);
    // The form commands belong to the Edit and Object menus once those are made.
    QMenu* personalize = new QMenu(QStringLiteral("&Personalize"), this);
    personalize->addAction(FormActions->APersonalize);
    personalize->addSeparator();
    personalize->addActions(
        {FormActions->AFillInForm, FormActions->AClearForm, FormActions->AFieldObjectInputOrder});
    // The form commands' enabled state is refreshed each time the menu opens, so it follows the
    // current document window.
    connect(personalize, &QMenu::aboutToShow, FormActions, [this] { FormActions->UpdateActions(); });
    menuBar()->insertMenu(MTools->menuAction(), personalize);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(FormActions->AAbout);
}

void TMainForm::UpdateMergeCommands() {
    // Either command set may still be null when this is called before CreateMergeCommands.
    if (DatabaseCommands)
        DatabaseCommands->UpdateActions();
    if (FormActions)
        FormActions->UpdateActions();
}

} // namespace brevanto
