#pragma once

#include "carddoc/CardLayout.h"

#include <memory>

#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class TCard;
struct TCardLoadReport;
class TTemplateTable;

namespace brevanto {

class TCardForm;
struct TEditorSettings;
class TNewDocumentWizard;

// What the command groups and dialogs outside the main window's own folder
// (the tools, the web commands, the type picker and its templates) reach of the
// main window. The main window (TMainForm, editor/app/) implements it, so these
// folders need not include it and it may include them.
class TEditorHost {
public:
    virtual ~TEditorHost() = default;

    // The main window itself: the owner of the command groups and the parent of
    // their dialogs.
    virtual QMainWindow& MainWindow() = 0;

    // The active document window, null when none; its card, null when none.
    virtual TCardForm* ActiveCardFormWindow() const = 0;
    virtual TCard* ActiveCard() const = 0;
    // The first shown panel of a folded document's current page, else 0.
    virtual int CurrentPanel() const = 0;
    virtual void RepaintAllWindows() = 0;

    // The editor's settings, and the settings file they are kept in.
    virtual TEditorSettings& Settings() = 0;
    virtual QString IniFileName() const = 0;

    // The templates catalogue, null when there is none.
    virtual TTemplateTable* TemplateTable() const = 0;
    // Reads a document without a window (template previews and use), with what
    // the read found in report; null when reading failed (the error was shown).
    virtual std::unique_ptr<TCard> OpenDocumentWindowless(const QString& fileName,
                                                          TCardLoadReport* report = nullptr) = 0;

    // The new-document wizard: whether one can be made, making one, and the
    // one open now (null when none), which the card model reads the label stock
    // and banner from.
    virtual bool CreatesNewDocumentWizard() const = 0;
    virtual std::unique_ptr<TNewDocumentWizard> CreateNewDocumentWizard(TCardCategory type,
                                                                        bool changeLabelType) = 0;
    virtual TNewDocumentWizard* OpenWizard() const = 0;
    virtual void SetOpenWizard(TNewDocumentWizard* wizard) = 0;

    // Where the command groups put their items: the File menu with its Print
    // Setup item, the Object menu, the Tools' Link Properties command (null
    // before the tools are made); and the Print command.
    virtual QMenu* FileMenu() const = 0;
    virtual QAction* PrintSetupAction() const = 0;
    virtual QMenu* ObjectMenu() const = 0;
    virtual QAction* LinkPropertiesAction() const = 0;
    virtual void PrintActiveDocument() = 0;
};

} // namespace brevanto
