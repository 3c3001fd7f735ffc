// The main window's document commands: open, save, templates, AutoSave and printing.
#include "carddoc/Card.h"
#include "carddoc/CardErrors.h"
#include "carddoc/CardFile.h"
#include "carddoc/CardTypeQuestion.h"
#include "carddoc/TemplateTable.h"
#include "editor/app/Main.h"
#include "editor/common/DocumentWord.h"
#include "editor/document/CardWin.h"
#include "editor/newdoc/OpenWizardGuard.h"
#include "editor/newdoc/WizardSheet.h"
#include "editor/print/PaperChoice.h"
#include "foundation/dialogs/LastUsed.h"
#include "foundation/dialogs/StringDialog.h"
#include "foundation/storage/ReadFailure.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/Application.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/ComponentTexts.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/WindowUpdateLock.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterSetupDialog.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QActionGroup>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace brevanto {

namespace {

// The same file, however it was named.
bool SameDocumentFile(const QString& a, const QString& b) {
    const QFileInfo infoA(a);
    const QFileInfo infoB(b);
    const QString canonicalA = infoA.canonicalFilePath();
    if (!canonicalA.isEmpty() && canonicalA == infoB.canonicalFilePath())
        return true;
    return QDir::cleanPath(infoA.absoluteFilePath()) == QDir::cleanPath(infoB.absoluteFilePath());
}

// The AutoSave choices: the tag of each is its interval in minutes.
constexpr int AutoSaveMinutes[5] = {0, 1, 2, 5, 10};
constexpr int MillisecondsPerMinute = 60000;

} // namespace

// ---- Actions, menus and dialogs ----

void TMainForm::CreateFileActions() {
    auto action = [this](const char* caption, void (TMainForm::*execute)(), QKeySequence shortcut = {}) {
        auto* item = new QAction(QString::fromUtf8(caption), this);
        item->setShortcut(shortcut);
        connect(item, &QAction::triggered, this,
                [this, execute] { RunEventHandler(this, [=, this] { (this->*execute)(); }); });
        return item;
    };
    ANew = action("&New...", &TMainForm::ANewExecute, QKeySequence(Qt::CTRL | Qt::Key_N));
    AOpen = action("&Open...", &TMainForm::AOpenExecute, QKeySequence(Qt::CTRL | Qt::Key_O));
    AClose = action("&Close", &TMainForm::ACloseExecute);
    ASave = new QAction(QStringLiteral("&Save"), this);
    ASave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(ASave, &QAction::triggered, this, [this] { RunEventHandler(this, [this] { ASaveExecute(); }); });
    ASaveAs = action("Save &As...", &TMainForm::ASaveAsExecute);
    ASaveAsTemplate = action("Save As &Template...", &TMainForm::ASaveAsTemplateExecute);
    APrint = action("&Print...", &TMainForm::APrintExecute, QKeySequence(Qt::CTRL | Qt::Key_P));
    APrintSetup = action("P&rint Setup...", &TMainForm::APrintSetupExecute);
    ANew->setStatusTip(QStringLiteral("Create a new document"));
    AOpen->setStatusTip(QStringLiteral("Open an existing document"));
    AClose->setStatusTip(QStringLiteral("Close the document"));
    ASave->setStatusTip(QStringLiteral("Save the document"));
    ASaveAs->setStatusTip(QStringLiteral("Save the document under a new name"));
    ASaveAsTemplate->setStatusTip(QStringLiteral("Save the document as a template"));
    APrint->setStatusTip(QStringLiteral("Print the document"));
    APrintSetup->setStatusTip(QStringLiteral("Choose the printer and its paper"));
    CreateAutoSaveActions();
}

void TMainForm::CreateAutoSaveActions() {
    FAutoSaveTimer = new QTimer(this);
    FAutoSaveTimer->setInterval(0);
    connect(FAutoSaveTimer, &QTimer::timeout, this,
            [this] { RunEventHandler(this, [this] { AutoSaveTimerTimer(); }); });
    FAutoSaveGroup = new QActionGroup(this);
    // "1&0": the mnemonic 1 belongs to the 1 minute item.
    const char* captions[5] = {"&None", "&1 minute", "&2 minutes", "&5 minutes", "1&0 minutes"};
    QAction** items[5] = {&AAutoSave0, &AAutoSave1, &AAutoSave2, &AAutoSave5, &AAutoSave10};
    for (int i = 0; i < 5; ++i) {
        QAction* item = new QAction(QString::fromUtf8(captions[i]), FAutoSaveGroup);
        item->setCheckable(true);
        item->setData(AutoSaveMinutes[i]);
        connect(item, &QAction::triggered, this,
                [this, item] { RunEventHandler(this, [=, this] { AAutoSaveChange(item); }); });
        *items[i] = item;
    }
}

void TMainForm::CreateDocumentDialogs() {
    const QString word = QString::fromUtf8(SDocumentWord);
    const QString extension = QString::fromUtf8(SDocumentExtension);
    FOpenDialog = std::make_unique<TOpenDialog>();
    FOpenDialog->Title = QStringLiteral("Open ") + word;
    FOpenDialog->Filter = word + QStringLiteral("s (*") + extension + QStringLiteral(")|*") + extension;
    FOpenDialog->DefaultExt = extension.mid(1);
    FSaveDialog = std::make_unique<TSaveDialog>();
    FSaveDialog->Title = QStringLiteral("Save ") + word;
    FSaveDialog->Filter = FOpenDialog->Filter;
    FSaveDialog->DefaultExt = FOpenDialog->DefaultExt;
    FPrinterSetupDialog = std::make_unique<TPrinterSetupDialog>(this);
    FDescriptionDialog = new TStringDialog(this);
    FDescriptionDialog->SetCaption(QStringLiteral("Template Description"));
    FDescriptionDialog->SetPrompt(QStringLiteral("Enter a description for the template:"));
    FDescriptionDialog->SetAcceptBlank(false);
    // The description is kept in the document's and the catalogue's files.
    FDescriptionDialog->SetAnsiOnly(true);
    setAcceptDrops(true);
}

// ---- Opening ----

QString TMainForm::DocumentFileName(const QString& name) {
    return DefaultPath(DefaultExtension(name, QString::fromUtf8(SDocumentExtension)), ProgramDir);
}

TCardForm* TMainForm::FindCardForm(const QString& fileName) const {
    for (TCardForm* form : CardFormList()) {
        if (form->Card() && form->NonameNumber() == -1 && SameDocumentFile(form->Card()->FileName, fileName))
            return form;
    }
    return nullptr;
}

// The file is read first, without a window: a file that cannot be read leaves
// nothing behind. What the read calls for follows it, then the window takes the
// card.
TCard* TMainForm::OpenDocument(const QString& fileName) {
    if (TCardForm* open = FindCardForm(fileName)) {
        // A second window on the same file would overwrite the first one's saves.
        if (QMdiSubWindow* window = qobject_cast<QMdiSubWindow*>(open->parentWidget()))
            MdiArea()->setActiveSubWindow(window);
        return open->Card();
    }
    TBusyGuard busy;
    TCardLoadReport report;
    std::unique_ptr<TCard> card = ReadDocument(fileName, TCardLoadOptions{}, report);
    if (!card) {
        UpdateWindowActions();
        return nullptr;
    }
    PrepareReadDocument(*card, fileName, report.OldFormat, report.Preview.get());
    TCard* result = card.get();
    {
        TWindowUpdateGuard lock(this);
        // The window takes the card before it joins the area: a card it cannot
        // show leaves no window behind, and the other windows as they were.
        auto form = std::make_unique<TCardForm>(*this);
        form->SetCard(std::move(card));
        // Saving a document read with a preview (a template) writes a new one.
        form->SetSavesPreview(report.Preview != nullptr);
        form->SetCursorFor(ToolCursors[FToolMode]);
        AddCardForm(form.release());
    }
    FLastUsed->Remove(fileName);
    result->SetModified(false);
    UpdateWindowActions();
    // The document is open; the pictures it could not read show as missing.
    report.PictureErrors.removeDuplicates();
    for (const QString& message : report.PictureErrors)
        ErrorBox(message);
    // What the read could not show (a text frame of another program).
    for (const QString& message : report.Messages)
        InformationBox(message);
    return result;
}

std::unique_ptr<TCard> TMainForm::ReadDocument(const QString& fileName, const TCardLoadOptions& options,
                                               TCardLoadReport& report) {
    try {
        std::unique_ptr<TCard> card = LoadCardFile(fileName, options, &report);
        card->FileName = fileName;
        return card;
    } catch (const std::exception& error) {
        // The reason goes on a line of its own under the message.
        ErrorBox(Format(QString::fromUtf8(SErrorOpeningFile), {fileName}) + u'\n' +
                 ObjectFileReadFailure(fileName, error));
        return nullptr;
    }
}

void TMainForm::PrepareReadDocument(TCard& card, const QString& fileName, bool oldFormat,
                                    const TBitmap* preview) {
    try {
        card.ConnectDatabase();
    } catch (const ECardError& e) {
        // The document goes on without its table; the name stays for the next save.
        ErrorBox(e.Message());
    }
    if (oldFormat && FCardTypeQuestion)
        card.ApplyTypeAnswer(FCardTypeQuestion->Ask(card, ExtractFileName(fileName).toUpper(), preview));
}

std::unique_ptr<TCard> TMainForm::OpenDocumentWindowless(const QString& fileName, TCardLoadReport* report) {
    TBusyGuard busy;
    TCardLoadOptions options;
    options.Windowless = true;
    TCardLoadReport found;
    std::unique_ptr<TCard> card = ReadDocument(fileName, options, found);
    if (report)
        *report = std::move(found);
    return card;
}

std::unique_ptr<TNewDocumentWizard> TMainForm::CreateNewDocumentWizard(TCardCategory type, bool changeLabelType) {
    if (!FWizardFactory)
        return nullptr;
    return FWizardFactory(this, type, changeLabelType);
}

// The label pages of the wizard choose a new stock; the document takes its sheet
// from the stock row the wizard ends on.
void TMainForm::AChangeLabelTypeExecute() {
    TCardForm* window = ActiveCardFormWindow();
    TCard* card = window ? window->Card() : nullptr;
    if (!card)
        return;
    std::unique_ptr<TNewDocumentWizard> wizard = CreateNewDocumentWizard(card->Category, true);
    if (!wizard)
        return;
    TOpenWizardGuard open(*this, wizard.get());
    if (!wizard->Execute())
        return;
    card->SetupSheet();
    if (const std::optional<TSheetGeometry> sheet = WizardSheet(*wizard, card->Layout(), Printer()))
        card->Sheet = *sheet;
    if (card->Count() > 0)
        card->LayoutPage(*card->GetPage(0));
    window->UpdatePageExtent();
    window->UpdateScrollRange();
    card->RealignObjects();
    window->RepaintPageView();
    card->SetModified(true);
}

void TMainForm::AOpenExecute() {
    FOpenDialog->FileName.clear();
    if (!FOpenDialog->Execute(this))
        return;
    OpenDocument(FOpenDialog->FileName);
}

void TMainForm::LastUsedClick(const QString& fileName) {
    OpenDocument(fileName);
}

void TMainForm::OpenDroppedFiles(const QStringList& fileNames) {
    for (const QString& fileName : fileNames)
        OpenDocument(DocumentFileName(fileName));
}

void TMainForm::OpenCommandLineDocuments() {
    for (const QString& argument : FArguments)
        OpenDocument(DocumentFileName(argument));
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() &&
        std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    QStringList fileNames;
    for (const QUrl& url : event->mimeData()->urls())
        fileNames.append(url.toLocalFile());
    event->acceptProposedAction();
    // The files open once the drag has ended, not inside the drag's own loop.
    QTimer::singleShot(0, this,
                       [this, fileNames] { RunEventHandler(this, [&] { OpenDroppedFiles(fileNames); }); });
}

void TMainForm::ACloseExecute() {
    if (TCardForm* form = ActiveCardFormWindow())
        form->parentWidget()->close();
}

// ---- Saving ----

void TMainForm::SaveDocument(const QString& fileName, bool withPreview) {
    if (TCard* card = ActiveCard())
        SaveCard(*card, fileName, withPreview);
}

// The message says which file and why: the system's reason (no permission in the
// folder, a full disk) comes from the write.
void TMainForm::SaveCard(TCard& card, const QString& fileName, bool withPreview) {
    QString failure;
    {
        TBusyGuard busy;
        try {
            TCardStoreOptions options;
            options.SavePreview = withPreview;
            SaveCardFile(fileName, card, options);
            card.SetModified(false);
            return;
        } catch (const std::exception& e) {
            failure = MessageWithReason(
                Format(QString::fromUtf8(SErrorWritingFile), {QString::fromUtf8(SDocumentWord), fileName}), e);
        }
    }
    ErrorBox(failure);
    Abort();
}

void TMainForm::SaveForm(TCardForm& form, bool fromCommand) {
    if (fromCommand && form.NonameNumber() != -1)
        return SaveFormAs(form);
    TCard* card = form.Card();
    if (!card)
        return;
    // The form's own card: a window asked at shut-down need not be the active one.
    SaveCard(*card, card->FileName, form.SavesPreview());
    if (form.SavesPreview())
        FTemplateTable->UpdateTemplate(ExtractFileName(card->FileName), card->Description(), card->Category);
}

void TMainForm::SaveFormAs(TCardForm& form) {
    TCard* card = form.Card();
    if (!card)
        return;
    FSaveDialog->FileName = form.NonameNumber() == -1 ? card->FileName : QString();
    if (!FSaveDialog->Execute(this))
        Abort();
    const QString chosen = FSaveDialog->FileName;
    // Two windows on one file would overwrite each other's saves.
    TCardForm* other = FindCardForm(chosen);
    if (other && other != &form) {
        ErrorBox(Format(QString::fromUtf8(SFileOpenInOtherWindow), {chosen}));
        Abort();
    }
    // A failed write leaves the document under the name its window shows.
    const QString previous = card->FileName;
    card->FileName = chosen;
    try {
        SaveForm(form, false);
    } catch (...) {
        card->FileName = previous;
        throw;
    }
    form.SetNamed();
    form.UpdateCaption();
}

void TMainForm::ASaveExecute(bool fromCommand) {
    if (TCardForm* form = ActiveCardFormWindow())
        SaveForm(*form, fromCommand);
}

void TMainForm::ASaveAsExecute() {
    if (TCardForm* form = ActiveCardFormWindow())
        SaveFormAs(*form);
}

bool TMainForm::SaveCardForm(TCardForm& form) {
    try {
        SaveForm(form, true);
    } catch (const EAbort&) {
        return false;
    }
    return form.Card() && !form.Card()->Modified();
}

void TMainForm::ASaveAsTemplateExecute() {
    TCardForm* form = ActiveCardFormWindow();
    if (!form || !form->Card())
        return;
    TCard* card = form->Card();
    if (card->Modified()) {
        SaveForm(*form, true);
        if (card->Modified())
            return;
    }
    FDescriptionDialog->SetText(card->Description());
    FDescriptionDialog->SetUseDefault(true);
    if (!FDescriptionDialog->Execute())
        return;
    card->SetDescription(FDescriptionDialog->Text());
    const QString name = ExtractFileName(card->FileName);
    if (FTemplateTable->FindTemplate(name) && !ConfirmDefaultNo(QString::fromUtf8(SOverwriteTemplate)))
        return;
    QDir().mkpath(FTemplateFolder);
    // The template is written; the document's own file keeps the description it had.
    const bool modified = card->Modified();
    const QString templatePath = GetTemplatePath(card->FileName);
    SaveCard(*card, templatePath, true);
    card->SetModified(modified);
    FTemplateTable->AddTemplate(name, card->Description(), card->Category);
    InformationBox(Format(QString::fromUtf8(STemplateSaved), {templatePath}));
}

// ---- AutoSave ----

void TMainForm::AAutoSaveChange(QAction* sender) {
    if (sender)
        FAutoSaveTimer->setInterval(sender->data().toInt() * MillisecondsPerMinute);
    QString caption;
    for (QAction* item : FAutoSaveGroup->actions()) {
        const bool checked = item->data().toInt() * MillisecondsPerMinute == FAutoSaveTimer->interval();
        item->setChecked(checked);
        if (checked)
            caption = StripMenuChars(item->text());
    }
    MAutoSave->setTitle(Format(QStringLiteral("&AutoSave\t%s"), {caption}));
    FSettings.AutoSaveInterval = FAutoSaveTimer->interval();
    FAutoSaveTimer->stop();
    UpdateAutoSaveTimer();
}

void TMainForm::UpdateAutoSaveTimer() {
    const bool run = !CardFormList().isEmpty() && FAutoSaveTimer->interval() > 0;
    if (!run)
        FAutoSaveTimer->stop();
    else if (!FAutoSaveTimer->isActive())
        FAutoSaveTimer->start();
}

// Only the active document is saved. An unnamed one waits until it has a name:
// a dialog that pops up by itself could take keys meant for the document.
void TMainForm::AutoSaveTimerTimer() {
    TCardForm* form = ActiveCardFormWindow();
    if (!form || !form->Card())
        return;
    FAutoSaveTimer->stop();
    try {
        if (form->Card()->Modified() && form->NonameNumber() == -1)
            SaveForm(*form, true);
    } catch (...) {
        UpdateAutoSaveTimer();
        throw;
    }
    UpdateAutoSaveTimer();
}

// ---- Printing ----

void TMainForm::APrintExecute() {
    TCardForm* form = ActiveCardFormWindow();
    if (!form || !form->Card())
        return;
    const int32_t printerIndex = Printer().PrinterIndex();
    FPrintDialog->SetMaxPage(form->Card()->Count());
    form->PreparePrint(Printer());
    if (!FPrintDialog->Execute())
        return;
    TakeChosenPaper(*form);
    if (Printer().PrinterIndex() != printerIndex)
        PrinterChanged();
    form->PrintCard();
}

// The dialog shows the active document's paper; another one chosen there is the
// document's when its layout can be laid out for it.
void TMainForm::APrintSetupExecute() {
    TCardForm* form = ActiveCardFormWindow();
    if (form && form->Card())
        SetPrinterPaper(Printer(), form->Card()->Paper(), form->Card()->Portrait);
    if (FPrinterSetupDialog->Execute() && form && form->Card())
        TakeChosenPaper(*form);
    PrinterChanged();
}

void TMainForm::TakeChosenPaper(TCardForm& form) {
    const TPaperChoice choice = brevanto::TakeChosenPaper(*form.Card(), Printer());
    if (choice.LaidOut) {
        form.UpdatePageExtent();
        form.UpdateScrollRange();
        form.Card()->RealignObjects();
        form.RepaintPageView();
    }
    if (!choice.Message.isEmpty())
        InformationBox(choice.Message);
}

void TMainForm::PrinterChanged() {
    ProbePrinterOrientations();
    for (TCardForm* form : CardFormList()) {
        if (!form->Card())
            continue;
        form->Card()->LayoutPages();
        form->UpdatePageExtent();
        form->RepaintPageView();
    }
}

} // namespace brevanto
