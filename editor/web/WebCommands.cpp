/*
 * Creates the print preview and web actions, puts Print Preview before Print Setup in the File
 * menu, and adds a Web menu after the Object menu. Preview Web Site empties a folder in the user
 * cache, exports the active document there and opens its home page. Publish To Folder asks for a
 * folder, asks again when files of an earlier export would be replaced, then exports. One
 * TWebPageGenerator lives as long as this object, so the page-name choices carry over between
 * exports. Export gathers every page and link left out into a single warning.
 */
#include "editor/web/WebCommands.h"

#include "carddoc/Card.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/CardPage.h"
#include "editor/commands/EditorHost.h"
#include "editor/common/Shell.h"
#include "editor/document/CardWin.h"
#include "editor/print/PrintPreview.h"
#include "editor/web/WebLink.h"
#include "editor/web/WebName.h"
#include "foundation/winutil/Folders.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/UserFolders.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>

namespace brevanto {

// The actions must exist before AddToMenus, which puts them into the menus.
TWebCommands::TWebCommands(TEditorHost& main) : QObject(&main.MainWindow()), FMain(main) {
    APrintPreview = CreateAction(TCommand::APrintPreview, "Print Pre&view",
                                 "Show the pages as they will print", &TWebCommands::APrintPreviewExecute);
    APreviewWebSite =
        CreateAction(TCommand::AWebPreview, "Pre&view Web Site",
                     "Show the document as a web site in the browser", &TWebCommands::APreviewWebSiteExecute);
    APublishToFolder = CreateAction(TCommand::AWebPublish, "P&ublish To Folder...",
                                    "Write the document as a web site into a folder",
                                    &TWebCommands::APublishToFolderExecute);
    APageNameProperties =
        CreateAction(TCommand::AWebName, "Page &Name Properties...", "Choose the names of the web pages",
                     &TWebCommands::APageNamePropertiesExecute);
    AddToMenus();
}

// Under its command's name the main window's command update keeps the action.
QAction* TWebCommands::CreateAction(TCommand command, const char* caption, const char* tip,
                                    void (TWebCommands::*execute)()) {
    auto* item = new QAction(QString::fromUtf8(caption), this);
    // The command's name is set as the object name, which is how the command update finds the
    // action.
    item->setObjectName(QString::fromLatin1(CommandName(command)));
    item->setStatusTip(QString::fromUtf8(tip));
    connect(item, &QAction::triggered, this,
            [this, execute] { RunEventHandler(this, [this, execute] { (this->*execute)(); }); });
    return item;
}

void TWebCommands::AddToMenus() {
    // Print Preview goes before Print Setup; it is left out of the File menu when either one is
    // missing.
    if (FMain.FileMenu() && FMain.PrintSetupAction())
        FMain.FileMenu()->insertAction(FMain.PrintSetupAction(), APrintPreview);
    MWeb = new QMenu(QStringLiteral("We&b"), &FMain.MainWindow());
    MWeb->menuAction()->setObjectName(QString::fromLatin1(CommandName(TCommand::MWeb)));
    MWeb->addActions({APreviewWebSite, APublishToFolder, APageNameProperties});
    // Link Properties belongs to the host. It joins the Web menu after a separator only when the
    // host has it.
    if (QAction* linkProperties = FMain.LinkPropertiesAction()) {
        MWeb->addSeparator();
        MWeb->addAction(linkProperties);
    }
    // Right after the Object menu.
    QMenuBar* bar = FMain.MainWindow().menuBar();
    const QList<QAction*> menus = bar->actions();
    // -1 when there is no Object menu or it is not in the bar. Then, as when Object is the last
    // menu, nullptr puts Web at the end.
    const qsizetype object = FMain.ObjectMenu() ? menus.indexOf(FMain.ObjectMenu()->menuAction()) : -1;
    bar->insertMenu(object >= 0 && object + 1 < menus.size() ? menus[object + 1] : nullptr, MWeb);
}

QString TWebCommands::TempWebFolder() {
    return QDir(UserCacheFolder()).filePath(QString::fromUtf8(TempWebFolderName));
}

TCardObject* TWebCommands::FirstSelected(const TCardForm& form) const {
    return form.Selection().Count() > 0 ? form.Selection().GetItem(0) : nullptr;
}

void TWebCommands::APrintPreviewExecute() {
    TCardForm* form = FMain.ActiveCardFormWindow();
    if (!form || !form->Card())
        return;
    TPrintPreviewForm preview(*form->Card(), FirstSelected(*form), &FMain.MainWindow());
    // Print in the preview prints the active document through the host.
    preview.OnPrint = [this] { FMain.PrintActiveDocument(); };
    preview.ShowModal();
}

bool TWebCommands::Export(const QString& folder) {
    TCardForm* form = FMain.ActiveCardFormWindow();
    if (!form || !form->Card())
        return false;
    // A folder that cannot be made raises out of Export before anything is generated.
    if (!FGenerator.SetFolder(folder))
        throw EWebExportError(Format(SWebFolderNotMade, {folder}));
    const TWebSiteReport report = FGenerator.GenerateSite(*form->Card(), form->CurrentPage());
    QStringList lines;
    // Each line names the picture or link, its page number and the reason. They are shown together
    // only after the site is written.
    for (const TLeftOutWebPage& page : report.LeftOut)
        lines.append(Format(SWebPageLeftOut, {page.ImageName, page.Page, page.Reason}));
    for (const TLeftOutWebLink& link : report.LeftOutLinks)
        lines.append(Format(SWebLinkLeftOut, {link.Target, link.Page, link.Reason}));
    if (!lines.isEmpty())
        WarningBox(lines.join(u'\n'));
    // Pages written with some left out still count as success, so the preview opens whenever at
    // least one page exists.
    return report.PagesWritten > 0;
}

bool TWebCommands::MayReplaceFiles(const QString& folder, const TCardForm& form) const {
    // An empty list means nothing would be replaced, so no question is asked. Otherwise No is the
    // default answer.
    if (FGenerator.FilesToReplace(folder, *form.Card(), form.CurrentPage()).isEmpty())
        return true;
    return ConfirmDefaultNo(Format(SReplaceWebSite, {QDir::toNativeSeparators(folder)}));
}

// The site is made afresh each time, so no page of an earlier preview remains.
void TWebCommands::APreviewWebSiteExecute() {
    if (!FMain.ActiveCardFormWindow())
        return;
    const QString folder = TempWebFolder();
    DeleteDirectory(folder);
    if (Export(folder))
        ShellOpen(QDir(folder).filePath(FGenerator.HomePageName()), QString::fromUtf8(SNoWebBrowser));
}

void TWebCommands::APublishToFolderExecute() {
    if (!FMain.ActiveCardFormWindow())
        return;
    const QString folder = AskFolder();
    // Fetched again after the folder dialog, so the export uses the window active once the folder
    // is chosen, and nothing happens if no card is left.
    const TCardForm* form = FMain.ActiveCardFormWindow();
    if (!folder.isEmpty() && form && form->Card() && MayReplaceFiles(folder, *form))
        Export(folder);
}

QString TWebCommands::AskFolder() {
    // When ChooseFolder is set it answers, and no dialog is shown.
    if (ChooseFolder)
        return ChooseFolder();
    TFolderDialog dialog;
    dialog.Title = QString::fromUtf8(SSelectWebSiteDirectory);
    return dialog.Execute(&FMain.MainWindow()) ? dialog.FileName : QString();
}

void TWebCommands::APageNamePropertiesExecute() {
    // The indices are edited as copies and stored in the generator only after OK.
    uint8_t name = FGenerator.NameIndex();
    uint8_t extension = FGenerator.ExtensionIndex();
    if (!EditPageNames(name, extension, &FMain.MainWindow()))
        return;
    FGenerator.SetNameIndex(name);
    FGenerator.SetExtensionIndex(extension);
}

} // namespace brevanto
