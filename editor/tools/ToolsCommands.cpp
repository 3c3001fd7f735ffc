/*
 * Builds the main window's tool commands as actions owned by this object: spelling, the custom
 * dictionary, scanner source and acquire, send by mail, link properties, and menu items taken from
 * the settings. The speller and the scanner come from ToolLibraries on first use and are kept. The
 * send folders are set up at construction under SendRoot. AddToMenus places the actions and sets
 * their first enabled state, and UpdateActions runs again as the active card window changes.
 * Acquire fits a scanned bitmap into the current panel's margins and adds it as a selected
 * picture, and Send renders panels to JPEG files for the desktop mail program.
 */
#include "editor/tools/ToolsCommands.h"

#include "carddoc/Card.h"
#include "carddoc/CardLayout.h"
#include "carddoc/CardObjectTable.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/PicturePlacement.h"
#include "editor/commands/CommandState.h"
#include "editor/commands/EditorHost.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "editor/settings/EditorSettings.h"
#include "editor/tools/EditCustomDictionaryForm.h"
#include "editor/tools/LinkTargets.h"
#include "editor/tools/MailSend.h"
#include "editor/tools/SpeechCommands.h"
#include "editor/tools/SpellCheck.h"
#include "editor/tools/ToolLibraries.h"
#include "editor/web/WebGen.h"
#include "editor/web/WebLink.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/TextFiles.h"
#include "platform/gdi/Bitmap.h"
#include "platform/mail/MailProgram.h"
#include "platform/mail/Mailer.h"
#include "platform/mail/SendFolders.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/UserFolders.h"

#include <optional>
#include <utility>

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>

namespace brevanto {

namespace {

// A function-local static, so every TToolsCommands shares one editor for the whole run. It is
// empty until SetLinkPropertiesEditor installs one, and while it is empty AWebLinkPropsExecute
// shows EditLinkProperties.
TLinkPropertiesEditor& LinkPropertiesEditor() {
    static TLinkPropertiesEditor editor;
    return editor;
}

} // namespace

TToolsCommands::TToolsCommands(TEditorHost& form)
    : QObject(&form.MainWindow()), FForm(form), FSendFolders(std::make_unique<TSendFolders>(SendRoot())) {
    // Each action is parented to this object, so it goes when the commands do. Its trigger calls
    // the given member function through the pointer-to-member inside RunEventHandler.
    auto action = [this](const char* caption, void (TToolsCommands::*execute)()) {
        auto* item = new QAction(QString::fromUtf8(caption), this);
        connect(item, &QAction::triggered, this,
                [this, execute] { RunEventHandler(this, [=, this] { (this->*execute)(); }); });
        return item;
    };
    ASpelling = action("&Spelling...", &TToolsCommands::ASpellingExecute);
    ASpelling->setShortcut(QKeySequence(Qt::Key_F7));
    AEditCustomDictionary =
        action("Edit &Custom Dictionary...", &TToolsCommands::AEditCustomDictionaryExecute);
    ASelectSource = action("S&elect Source...", &TToolsCommands::ASelectSourceExecute);
    AAcquire = action("Ac&quire Image...", &TToolsCommands::AAcquireExecute);
    ASend = action("Sen&d...", &TToolsCommands::ASendExecute);
    AWebLinkProps = action("&Link Properties...", &TToolsCommands::AWebLinkPropsExecute);
    AWebLinkProps->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // Under their commands' names the main window's command update keeps them
    // with the rest. Acquire is left out: the update does not load the scanner
    // plug-in to learn whether a scanner is there.
    for (const auto& [item, command] :
         {std::pair{ASpelling, TCommand::ASpelling}, std::pair{ASend, TCommand::ASend},
          std::pair{AWebLinkProps, TCommand::AWebLinkProps}})
        item->setObjectName(QString::fromLatin1(CommandName(command)));
    // Dictation's actions come from TSpeechCommands; AddToMenus and AddToToolBar pass the menu and
    // bar on to it.
    FSpeech = new TSpeechCommands(form);
}

TToolsCommands::~TToolsCommands() = default;

void TToolsCommands::AddToMenus(QMenu* file, QMenu* tools, QMenu* help) {
    // After the print commands, above the recently used files.
    const QList<QAction*> fileItems = file->actions();
    // indexOf gives -1 when Print Setup is not in the File menu. In that case, and when Print
    // Setup is the last item, before is nullptr and the insertions go at the end of the menu.
    const qsizetype printSetup = fileItems.indexOf(FForm.PrintSetupAction());
    QAction* before =
        printSetup >= 0 && printSetup + 1 < fileItems.size() ? fileItems[printSetup + 1] : nullptr;
    file->insertSeparator(before);
    file->insertActions(before, {AAcquire, ASelectSource, ASend});
    tools->addActions({ASpelling, AEditCustomDictionary});
    FSpeech->AddMenu(tools);
    BuildLinkMenus(tools, help);
    // Run once here so the new actions start with the state of the window that is active now.
    UpdateActions();
}

void TToolsCommands::AddToToolBar(QToolBar* bar) {
    FSpeech->AddButton(bar);
}

void TToolsCommands::UpdateActions() {
    TCardForm* form = FForm.ActiveCardFormWindow();
    const bool hasCard = form && form->Card();
    // Only these three and Link Properties are switched here. Edit Custom Dictionary and Select
    // Source need no document and keep whatever state they have.
    for (QAction* item : {ASpelling, AAcquire, ASend})
        item->setEnabled(hasCard);
    // The link of one object at a time, as the command update has it.
    AWebLinkProps->setEnabled(hasCard && form->Selection().Count() == 1);
}

// ---- Spelling ----

TSpeller& TToolsCommands::Speller() {
    // Created once and kept. The dictionaries shipped in ProgramDir are passed together with the
    // user dictionary path under UserDataFolder.
    if (!FSpeller) {
        // The user's words live in the user's own folder: the program folder is only read.
        const QString userDictionary =
            QDir(UserDataFolder()).filePath(QString::fromLatin1(SUserDictionaryName));
        FSpeller = ToolLibraries().CreateSpeller(&FForm.MainWindow(), ProgramDir, userDictionary);
    }
    return *FSpeller;
}

void TToolsCommands::ASpellingExecute() {
    TCard* card = FForm.ActiveCard();
    if (!card)
        return;
    // The check runs over the whole active card. Every window is repainted whether or not it
    // finished, because corrections may already have changed text. The completion message appears
    // only when Run returns true.
    TSpellCheck check(Speller());
    const bool complete = check.Run(*card);
    FForm.RepaintAllWindows();
    if (complete)
        InformationBox(QString::fromUtf8(SSpellingComplete));
}

void TToolsCommands::AEditCustomDictionaryExecute() {
    TSpeller& speller = Speller();
    // The dictionaries are closed while the user's file is edited and reopened on both paths. An
    // exception from the editor reopens them before it is rethrown, so the speller is never left
    // closed.
    speller.CloseDictionaries();
    try {
        EditCustomDictionary(speller.UserDictionaryPath(), &FForm.MainWindow());
    } catch (...) {
        speller.OpenDictionaries();
        throw;
    }
    speller.OpenDictionaries();
}

// ---- Scanning ----

TImageScanner& TToolsCommands::Scanner() {
    // Made once, but IsAvailable is asked on every use, so a scanner connected later is found.
    if (!FScanner)
        FScanner = ToolLibraries().CreateScanner();
    return *FScanner;
}

void TToolsCommands::ASelectSourceExecute() {
    TImageScanner& scanner = Scanner();
    if (!scanner.IsAvailable()) {
        InformationBox(QString::fromUtf8(SNoScanner));
        return;
    }
    scanner.SelectImageSource(&FForm.MainWindow());
}

void TToolsCommands::AAcquireExecute() {
    TCardForm* form = FForm.ActiveCardFormWindow();
    // A current page is needed to place the picture on; without a card window or page nothing
    // happens.
    if (!form || !form->CurrentCardPage())
        return;
    // Cleared before scanning so only the new picture ends selected. On any failure below the
    // selection stays empty.
    form->ClearSelection();
    // The picture tool's object, made before scanning so a missing picture class is reported
    // without opening the scanner.
    std::unique_ptr<TCardObject> picture = CreateObjectOfTool(tmPicture);
    TImageScanner& scanner = Scanner();
    if (!picture || !scanner.IsAvailable()) {
        InformationBox(QString::fromUtf8(SUnableToAcquire) + u'\n' + QString::fromUtf8(SNoScanner));
        return;
    }
    // The scanner's own dialog is shown to the user.
    scanner.SetHideUI(false);
    const QImage image = scanner.Acquire(&FForm.MainWindow());
    TBitmap bitmap;
    TRect placed;
    // A null image (nothing acquired) skips the fitting, and the check below reports it.
    if (!image.isNull()) {
        bitmap = TBitmap::FromImage(image);
        const TCardPanel& panel = *form->CurrentCardPage()->GetPanel(FForm.CurrentPanel());
        // The bitmap's own size is shrunk to fit the panel area inside its margins; placed holds
        // the resulting rectangle.
        placed = FitPictureInto(PictureOwnSize(bitmap), PanelAreaInsideMargins(panel.Size(), panel.Margins()));
    }
    // Short-circuit order matters: with a null image TakeBitmap is never called with an empty
    // bitmap. Both a null image and a refused bitmap show the scanner's LastError when it has one.
    if (image.isNull() ||
        !picture->TakeBitmap(std::make_unique<TBitmap>(
            BitmapForPlacedSize(std::move(bitmap), TPoint{placed.Width(), placed.Height()})))) {
        const QString reason = scanner.LastError();
        InformationBox(QString::fromUtf8(SUnableToAcquire) + (reason.isEmpty() ? QString() : u'\n' + reason));
        return;
    }
    // Ownership of the picture passes on; it is placed at the rectangle computed above.
    PlaceAcquiredPicture(std::move(picture), placed);
}

// The picture stands at the top-left corner of the current panel's margins, at
// its own size made smaller to fit inside them (placed, in hundredths of an inch).
void TToolsCommands::PlaceAcquiredPicture(std::unique_ptr<TCardObject> picture, const TRect& placed) {
    TCardForm* form = FForm.ActiveCardFormWindow();
    const int32_t panelIndex = FForm.CurrentPanel();
    // The raw pointer is taken before the move, since picture is empty afterwards and the panel
    // owns the object.
    TCardObject* obj = picture.get();
    form->CurrentCardPage()->GetPanel(panelIndex)->AddObject(std::move(picture));
    // Bounds are set after the object joins the panel, then it is selected and the card is marked
    // modified.
    obj->SetBounds(placed);
    form->Select(obj);
    form->Card()->SetModified(true);
    form->RepaintPageView();
}

// ---- Link menus ----

void TToolsCommands::BuildLinkMenus(QMenu* tools, QMenu* help) {
    const TEditorSettings& settings = FForm.Settings();
    // Every separator and item made here is recorded in FLinkMenuItems, so LinkMenuItems lists
    // them all.
    if (!settings.ToolPrograms.isEmpty()) {
        FLinkMenuItems.append(tools->addSeparator());
        for (const TLinkEntry& entry : settings.ToolPrograms)
            tools->addAction(NewLinkItem(entry, tools));
    }
    if (!settings.HelpLinks.isEmpty()) {
        // A separator, then the items, after the help commands and before the
        // separator of the About command (at the end while there is none).
        QAction* before = help->findChild<QAction*>(QStringLiteral("MAboutSeparator"));
        if (before && !help->actions().contains(before))
            before = nullptr;
        FLinkMenuItems.append(help->insertSeparator(before));
        for (const TLinkEntry& entry : settings.HelpLinks)
            help->insertAction(before, NewLinkItem(entry, help));
    }
}

QAction* TToolsCommands::NewLinkItem(const TLinkEntry& entry, QMenu* menu) {
    auto* item = new QAction(entry.Caption, menu);
    // The target is copied into the lambda, so each item keeps its own target whatever later
    // happens to the settings.
    const QString target = entry.Target;
    connect(item, &QAction::triggered, this,
            [this, target] { RunEventHandler(this, [&] { LinkMenuClick(target); }); });
    FLinkMenuItems.append(item);
    return item;
}

void TToolsCommands::LinkMenuClick(const QString& target) {
    // The text is parsed into a link target and opened; a failure names the target in an error
    // box.
    if (!OpenLinkTarget(TLinkTarget::Parse(target)))
        ErrorBox(Format(SUnableToRunLink, {target}));
}

// ---- Web link ----

void TToolsCommands::SetLinkPropertiesEditor(TLinkPropertiesEditor editor) {
    // Replaces the shared editor for every TToolsCommands, not just this one.
    LinkPropertiesEditor() = std::move(editor);
}

void TToolsCommands::AWebLinkPropsExecute() {
    TCardForm* form = FForm.ActiveCardFormWindow();
    // Only the first selected object is edited. UpdateActions enables the command only for exactly
    // one, but a direct call with more acts on the first.
    if (!form || !form->Card() || form->Selection().Count() == 0)
        return;
    TCardObject* obj = form->Selection().GetItem(0);
    TCard* card = form->Card();
    int current = 0;
    int count = 0;
    // For layout values up to 5, current is the object's 1-based panel on the current page and
    // count is that page's panel count. For 6 and 7 they are the object's 1-based page and the
    // card's page count. Other values leave both at 0. For example, an object on panel index 2
    // gives current 3.
    const int layout = int(card->Layout());
    if (layout <= 5) {
        current = obj->GetPanelIndex() + 1;
        count = form->CurrentCardPage() ? form->CurrentCardPage()->Count() : 0;
    } else if (layout <= 7) {
        current = obj->GetPageIndex() + 1;
        count = card->Count();
    }
    // Copies are edited, so the object changes only after OK. OK with unchanged values does not
    // mark the card modified.
    TLinkType linkType = obj->LinkType;
    QString target = obj->LinkTarget;
    const bool changed = LinkPropertiesEditor()
                             ? LinkPropertiesEditor()(linkType, target, current, count)
                             : EditLinkProperties(linkType, target, current, count, &FForm.MainWindow());
    if (!changed)
        return;
    if (linkType != obj->LinkType || target != obj->LinkTarget) {
        obj->LinkType = linkType;
        obj->LinkTarget = target;
        card->SetModified(true);
    }
}

// ---- Mail ----

QString TToolsCommands::SendRoot() {
    return QDir(UserCacheFolder()).filePath(QStringLiteral("TempSend"));
}

void TToolsCommands::ASendExecute() {
    TCardForm* form = FForm.ActiveCardFormWindow();
    if (!form || !form->Card())
        return;
    const auto fail = [](const QString& reason) {
        ErrorBox(QString::fromUtf8(SErrorSendingMail) + u'\n' + reason);
    };
    // Without a mail program nothing is written.
    std::optional<TMailProgram> program;
    QString folder;
    try {
        program.emplace(TMailProgram::OfDesktop());
        folder = FSendFolders->NewMailFolder();
    } catch (const EMailError& e) {
        fail(e.Message());
        return;
    }
    // The pictures are drawn as the pages print and as the web pages show them;
    // a page that cannot be drawn stops the mail, as it stops printing.
    QStringList files;
    try {
        for (TCardPanel* panel : MailedPanels(*form->Card(), form->CurrentPage())) {
            // Files are numbered in the order MailedPanels gives them: Image1.jpg, Image2.jpg, and
            // so on.
            files.append(QDir(folder).filePath(Format(QStringLiteral("Image%d.jpg"), {static_cast<int>(files.size()) + 1})));
            TWebPageGenerator::RenderPageToJpeg(files.last(), *panel);
        }
    } catch (const Exception& e) {
        // Pictures already written are removed with their folder before the error is shown.
        FSendFolders->Discard(folder);
        fail(e.Message());
        return;
    }
    TSendFolders* folders = FSendFolders.get();
    // The folder is marked handed over before the mail program starts. The failure callback holds
    // the raw folders pointer and copies of folder and fail.
    FSendFolders->HandedOver(folder);
    // Nobody reads the files of a mail that failed: they go at once.
    StartMailProgram(program->ComposeCommand(files), program->Name(), folder, this,
                     [folders, folder, fail](const QString& reason) {
                         folders->Discard(folder);
                         fail(reason);
                     });
}

} // namespace brevanto
