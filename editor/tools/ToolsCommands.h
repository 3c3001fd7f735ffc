#pragma once

#include "carddoc/CardObject.h"

#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QToolBar;
class TImageScanner;
class TSendFolders;
class TSpeller;

namespace brevanto {

class TEditorHost;
class TSpeechCommands;
struct TLinkEntry;

inline constexpr const char* SUnableToAcquire = "Unable to acquire image";
inline constexpr const char* SNoScanner = "No scanner or camera was found.";
inline constexpr const char* SUserDictionaryName = "USERDCT.TXT";

// A stand-in for the link dialog (EditLinkProperties) that tests install: edits
// an object's link type and target; current and count number the pages (or
// panels) a link may lead to. True after OK.
using TLinkPropertiesEditor =
    std::function<bool(TLinkType& linkType, QString& target, int current, int count)>;

// The main window's tool commands: the spelling check and the custom
// dictionary, dictation (TSpeechCommands), scanning a picture into the
// document, the items of the "Tool Programs" and "Help Links" settings, the link
// properties of an object and sending the document by mail. The outside
// libraries behind them are loaded when first used (ToolLibraries.h).
class TToolsCommands : public QObject {
    Q_OBJECT
public:
    explicit TToolsCommands(TEditorHost& form);
    ~TToolsCommands() override;

    // The commands join the main window's menus; the link items follow the
    // settings' entries.
    void AddToMenus(QMenu* file, QMenu* tools, QMenu* help);
    // The dictation button joins the text tool bar.
    void AddToToolBar(QToolBar* bar);
    // The commands that need a document window follow whether there is one.
    void UpdateActions();

    QAction* ASpelling = nullptr;
    QAction* AEditCustomDictionary = nullptr;
    QAction* ASelectSource = nullptr;
    QAction* AAcquire = nullptr;
    QAction* ASend = nullptr;
    QAction* AWebLinkProps = nullptr;
    TSpeechCommands* Speech() const { return FSpeech; }
    // The items made from the settings, separators included.
    const QList<QAction*>& LinkMenuItems() const { return FLinkMenuItems; }

    void ASpellingExecute();
    void AEditCustomDictionaryExecute();
    void ASelectSourceExecute();
    void AAcquireExecute();
    void ASendExecute();
    void AWebLinkPropsExecute();
    void LinkMenuClick(const QString& target);

    // The link dialog the Link Properties command shows; the command is
    // disabled while there is none.
    static void SetLinkPropertiesEditor(TLinkPropertiesEditor editor);
    // The folder of the mails' files (in the user's cache folder).
    static QString SendRoot();

private:
    void BuildLinkMenus(QMenu* tools, QMenu* help);
    QAction* NewLinkItem(const TLinkEntry& entry, QMenu* menu);
    TSpeller& Speller();
    TImageScanner& Scanner();
    void PlaceAcquiredPicture(std::unique_ptr<TCardObject> picture, const TRect& placed);

    TEditorHost& FForm;
    TSpeechCommands* FSpeech = nullptr;
    std::unique_ptr<TSpeller> FSpeller;
    std::unique_ptr<TImageScanner> FScanner;
    std::unique_ptr<TSendFolders> FSendFolders;
    QList<QAction*> FLinkMenuItems;
};

} // namespace brevanto
