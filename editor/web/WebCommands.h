#pragma once

#include "editor/commands/CommandState.h"
#include "editor/web/WebGen.h"

#include <functional>

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class TCardObject;

namespace brevanto {

class TCardForm;
class TEditorHost;

inline constexpr const char* SSelectWebSiteDirectory = "Select Web Site Directory";
inline constexpr const char* SWebFolderNotMade = "The folder %s could not be made.";
// A page left out of the web site, and the reason.
inline constexpr const char* SWebPageLeftOut =
    "The picture %s could not be made, so page %d was left out of the web site. %s";
// A link left out of the web site, and the reason.
inline constexpr const char* SWebLinkLeftOut = "The link \"%s\" on page %d was left out of the web site: %s.";
// Publishing into a folder that holds pages or pictures of a web site.
inline constexpr const char* SReplaceWebSite =
    "The folder %s already holds pages or pictures of a web site.\n\n"
    "Replace them with the pages of this document? The pages and pictures of the earlier export "
    "are removed; the folder's other files stay.";
// The folder of the site Preview Web Site shows, in the user's cache folder.
inline constexpr const char* TempWebFolderName = "TempWeb";

// The main window's print preview and web commands: Print Preview, Preview Web
// Site, Publish To Folder, Page Name Properties and Link Properties. Made by the
// main window once its menus are there; it adds Print Preview to the File menu
// and the Web menu after the Object menu, and keeps the web generator (and its
// page names) while the window lives.
class TWebCommands : public QObject {
    Q_OBJECT
public:
    explicit TWebCommands(TEditorHost& main);

    QAction* APrintPreview = nullptr;
    QAction* APreviewWebSite = nullptr;
    QAction* APublishToFolder = nullptr;
    QAction* APageNameProperties = nullptr;
    // Its header is enabled while a document window is shown (not minimized).
    QMenu* MWeb = nullptr;

    TWebPageGenerator& Generator() { return FGenerator; }
    // The folder Preview Web Site writes to.
    static QString TempWebFolder();

    // Asks for the folder of Publish To Folder; empty when the user cancelled.
    // Test seam: a test answers in place of the folder dialog.
    std::function<QString()> ChooseFolder;

    void APrintPreviewExecute();
    void APreviewWebSiteExecute();
    void APublishToFolderExecute();
    void APageNamePropertiesExecute();

private:
    QAction* CreateAction(TCommand command, const char* caption, const char* tip,
                          void (TWebCommands::*execute)());
    void AddToMenus();
    QString AskFolder();
    // Exports the active document into folder and names the pages and links left
    // out; false when no page was written (or there is no document).
    bool Export(const QString& folder);
    // True when folder holds no file the export of form's document would replace
    // or remove, or the user agrees to replace them.
    bool MayReplaceFiles(const QString& folder, const TCardForm& form) const;
    TCardObject* FirstSelected(const TCardForm& form) const;

    TEditorHost& FMain;
    TWebPageGenerator FGenerator;
};

} // namespace brevanto
