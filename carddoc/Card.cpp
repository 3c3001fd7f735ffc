/*
 * Holds a card document: a table of pages, each made of panels that hold card objects, together
 * with a merge database, a paper and a sheet geometry. The constructor sets up the sheet, lays out
 * and adds the first page, and makes an empty table and ignored-word list. Zoom, realignment,
 * merge refresh and database binding all walk the objects through ForEachCardObject. SetDatabase
 * closes the old table, opens the new one (the address book gets a copy in a folder of its own)
 * and rebinds every object. Page geometry comes from the printer's page for the card's paper,
 * through LayoutPage and LayoutPages.
 */
#include "carddoc/Card.h"

#include "carddoc/CardErrors.h"
#include "carddoc/CardLayoutEngine.h"
#include "carddoc/CardPanel.h"
#include "carddoc/CardTypeQuestion.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/OwnerLink.h"
#include "carddoc/PrinterPage.h"
#include "foundation/database/Address.h"
#include "foundation/database/MergeTableType.h"
#include "foundation/dialogs/TextDisplay.h"
#include "foundation/storage/StringTable.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/db/Table.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/UserFolders.h"

#include <algorithm>
#include <vector>

#include <QTemporaryDir>

DEFINE_STORED_CLASS(TCard, TObjectTableOf<TCardPage>)

namespace {

// With no MainForm there is no template folder, and an empty string is returned.
QString TemplateFolderOfMainForm() {
    return MainForm ? MainForm->TemplateFolder() : QString();
}

// The lines of a text made of lines ended by CR LF.
QStringList TextLines(const QString& text) {
    // Splitting leaves an empty last piece after a trailing CR LF, so it is removed: "a\r\nb\r\n"
    // and "a\r\nb" both give ["a", "b"].
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (text.endsWith(QStringLiteral("\r\n")))
        lines.removeLast();
    return lines;
}

} // namespace

TCard::TCard(TCardLayout layout, TCardCategory category)
    : TObjectTableOf<TCardPage>(&TCardPage::Class()), Category(category), FLayout(layout) {
    // SetupSheet runs first because LayoutPage reads Sheet and, through PrinterPage, Portrait.
    SetupSheet();
    auto page = std::make_unique<TCardPage>(layout);
    LayoutPage(*page);
    Add(std::move(page));
    FModified = true;
    SavedPixelsPerInch = static_cast<int16_t>(ScreenPixelsPerInch());
    FDatabase = std::make_unique<TTable>();
    FIgnoredWords = std::make_unique<TSortedStringTable>();
}

TCard::~TCard() {
    // SetDatabase with an empty name closes the table and drops any address book copy; it can
    // throw, and the destructor swallows that.
    if (FDatabase) {
        try {
            SetDatabase(QString());
        } catch (...) {
            // Closing must not stop the card from going; the folder goes with it.
        }
    }
}

void TCard::ObjectEntered(TStored& obj) {
    LinkToOwner(obj, this, &TCardPage::FCard);
}

void TCard::ObjectLeaving(TStored& obj) {
    UnlinkFromOwner(obj, this, &TCardPage::FCard);
}

void TCard::SetForm(TCardFormServices* form) {
    FForm = form;
    // FForm is set before the objects attach again, so every object on every page sees the new
    // form.
    ForEachCardObject([](TCardObject& obj) { obj.AttachToWindow(); });
}

void TCard::SetLayout(TCardLayout layout) {
    FLayout = layout;
    // Each page's own Layout is set to the same value; the sheet and the panel geometry are left
    // as they are.
    for (int32_t i = 0; i < Count(); ++i)
        GetPage(i)->Layout = layout;
}

void TCard::SetDescription(const QString& text) {
    FDescription = text;
    FModified = true;
}

// Pages, panels and objects are visited in index order, and null pages, panels and items are
// skipped; the walk is const, but the action may change the objects.
void TCard::ForEachCardObject(const std::function<void(TCardObject& obj)>& action) const {
    for (int32_t page = 0; page < Count(); ++page) {
        const TCardPage* cardPage = GetPage(page);
        for (int32_t panel = 0; cardPage && panel < cardPage->Count(); ++panel) {
            const TCardPanel* cardPanel = cardPage->GetPanel(panel);
            for (int32_t i = 0; cardPanel && i < cardPanel->Count(); ++i) {
                if (TCardObject* obj = cardPanel->GetItem(i))
                    action(*obj);
            }
        }
    }
}

void TCard::RealignObjects() {
    ForEachCardObject([](TCardObject& obj) { obj.Realign(); });
}

void TCard::SetZoom(int percent) {
    ForEachCardObject([percent](TCardObject& obj) {
        obj.SetZoom(percent);
        obj.RefreshText();
    });
}

void TCard::RefreshMergeFields() {
    ForEachCardObject([](TCardObject& obj) {
        // Only objects with merge fields change with the record; each refreshes its text first and
        // then realigns.
        if (obj.HasMergeFields()) {
            obj.RefreshText();
            obj.Realign();
        }
    });
}

void TCard::SetDatabase(const QString& fileName, bool openTable) {
    // Passing the name already held does nothing: the table is not closed, the objects are not
    // rebound, and FModified is left alone.
    if (fileName == FDatabaseFile)
        return;
    CloseDatabase();
    // A failure to open is held rather than thrown, so the name is still stored, the objects are
    // rebound and the card is marked modified before ECardError carries the message out.
    std::optional<QString> failure;
    if (!fileName.isEmpty())
        failure = OpenDatabase(fileName, openTable);
    FDatabaseFile = fileName;
    BindDatabaseTexts();
    FModified = true;
    if (failure)
        throw ECardError(*failure);
}

void TCard::ConnectDatabase() {
    const QString fileName = FDatabaseFile;
    if (fileName.isEmpty())
        return;
    // SetDatabase connects a name only when it differs from the one held.
    FDatabaseFile.clear();
    // Reconnecting a stored name leaves FModified as it was, on both the success and the failure
    // path.
    const bool modified = FModified;
    try {
        SetDatabase(fileName);
    } catch (...) {
        FModified = modified;
        throw;
    }
    FModified = modified;
}

void TCard::ApplyTypeAnswer(const TCardTypeAnswer& answer) {
    // An index outside the standard types keeps the old category; the description is set either
    // way, which marks the card modified.
    if (answer.TypeIndex >= 0 && answer.TypeIndex < StandardCardTypeCount)
        Category = TCardCategory(answer.TypeIndex);
    SetDescription(answer.Description);
}

void TCard::CloseDatabase() {
    // The table is closed but kept, so OpenDatabase reuses it instead of making a new one.
    if (FDatabase)
        FDatabase->Close();
    if (!FUsesAddressBook)
        return;
    // The book is released before its folder, and QTemporaryDir removes the folder when it is
    // destroyed.
    FAddressBook.reset();
    // The card's copy of the address table goes with its folder.
    FAddressFolder.reset();
    FUsesAddressBook = false;
}

std::optional<QString> TCard::OpenDatabase(const QString& fileName, bool openTable) {
    try {
        // Only a name equal to AddressTableName selects the address book; any other name is a
        // stored path whose folder and file name describe the table.
        FUsesAddressBook = fileName == QLatin1String(AddressTableName);
        if (FUsesAddressBook)
            ConnectAddressBook();
        if (!FDatabase)
            FDatabase = std::make_unique<TTable>();
        FDatabase->SetDatabaseName(DatabaseFolder(fileName));
        FDatabase->SetTableName(ExtractFileName(LocalPathFromStored(fileName)));
        FDatabase->SetTableType(MergeTableType(fileName));
        // With openTable false the table is described but not opened.
        if (openTable)
            FDatabase->Open();
    } catch (const EAddressBookError& e) {
        // Address book problems return their own message, and other Exceptions return a formatted
        // message; exceptions of any other type are not caught here.
        return e.Message();
    } catch (const Exception& error) {
        // The reason goes on lines of its own under the message.
        return Format(QString::fromUtf8(SErrorOpeningDatabase), {fileName}) + u'\n' + error.Message();
    }
    return std::nullopt;
}

// The address book fills this card's own copy of its table, in a folder of the
// card's own in the user's cache folder. An address book that cannot be read,
// or holds no cards, is not connected: the reason is raised.
void TCard::ConnectAddressBook() {
    TBusyGuard busy;
    auto folder =
        std::make_unique<QTemporaryDir>(UserCacheFolder() + QStringLiteral("/AddressBook-XXXXXX"));
    // The card's members are set only after both the folder and the book are good, so a failure
    // leaves the previous state, and the unique_ptrs delete what was made.
    if (!folder->isValid())
        throw ECardError(folder->errorString());
    auto book = std::make_unique<TAddressBook>(nullptr, AddressBookLocation(), folder->path());
    if (!book->Problem().isEmpty())
        throw EAddressBookError(book->Problem());
    FAddressFolder = std::move(folder);
    FAddressBook = std::move(book);
    // The callback captures this; it lives inside FAddressBook, which the card owns.
    FAddressBook->OnChange = [this](QObject*) { AddressBookChanged(); };
}

// Where the merge table is looked up. A table of the template folder is looked up
// there from then on, whatever folder a later name carries.
QString TCard::DatabaseFolder(const QString& fileName) {
    if (FUsesAddressBook) {
        // The address book's copy has a folder of its own, so the template-folder rule is dropped.
        FDatabaseInTemplateFolder = false;
        return FAddressFolder->path();
    }
    const QString templateFolder = RemoveBackslash(TemplateFolderOfMainForm());
    if (FDatabaseInTemplateFolder)
        return templateFolder;
    const QString folder = RemoveBackslash(ExtractFilePath(LocalPathFromStored(fileName)));
    // A name whose folder equals the template folder sets the flag; a later name in another folder
    // then still resolves to the template folder.
    FDatabaseInTemplateFolder = !templateFolder.isEmpty() && folder == templateFolder;
    return folder;
}

void TCard::AddressBookChanged() {
    // The table is refreshed and moved to its first record only while it is open; merge fields are
    // refreshed either way.
    if (FDatabase && FDatabase->Active()) {
        FDatabase->Refresh();
        FDatabase->First();
    }
    RefreshMergeFields();
}

void TCard::BindDatabaseTexts() {
    TTable* table = FDatabase.get();
    // Every object is rebound, even when the table is closed or no name is held.
    ForEachCardObject([table](TCardObject& obj) { obj.BindDatabase(table); });
}

void TCard::FillTextDisplay(TTextDisplay& display) const {
    QString text;
    for (int32_t page = 0; page < Count(); ++page) {
        const TCardPage* cardPage = GetPage(page);
        for (int32_t panel = 0; panel < cardPage->Count(); ++panel) {
            const TCardPanel* cardPanel = cardPage->GetPanel(panel);
            std::vector<const TCardObject*> objects;
            for (int32_t i = 0; i < cardPanel->Count(); ++i) {
                if (const TCardObject* obj = cardPanel->GetItem(i))
                    objects.push_back(obj);
            }
            // Objects are listed top to bottom; stable_sort keeps panel order for objects with the
            // same Top, so the order is the same on every run.
            std::stable_sort(objects.begin(), objects.end(), [](const TCardObject* a, const TCardObject* b) {
                return a->Bounds().Top < b->Bounds().Top;
            });
            for (const TCardObject* obj : objects) {
                // Objects without display text add no line; each line ends in CR LF, which
                // TextLines splits again without an empty last line.
                if (const std::optional<QString> line = obj->DisplayText())
                    text += *line + QStringLiteral("\r\n");
            }
        }
    }
    display.SetLines(TextLines(text));
}

TCardPaper TCard::Paper() const {
    // A chosen paper counts only for layouts that take one, and it stays stored, so it applies
    // again once the layout takes one.
    if (FChosenPaper && LayoutTakesChosenPaper(FLayout))
        return *FChosenPaper;
    return DefaultPaperOfLayout(FLayout);
}

bool TCard::SetPaper(TCardPaper paper) {
    // Envelope10 is refused, and so is any paper for layouts that take no chosen paper; on success
    // every page is laid out again.
    if (!LayoutTakesChosenPaper(FLayout) || paper == TCardPaper::Envelope10)
        return false;
    FChosenPaper = paper;
    LayoutPages();
    return true;
}

TPrinterPage TCard::PrinterPage(TPrinter& printer) const {
    return MeasurePrinterPage(printer, Paper(), Portrait);
}

void TCard::LayoutPage(TCardPage& page) {
    LayoutPage(page, PrinterPage(Printer()));
}

void TCard::LayoutPage(TCardPage& page, const TPrinterPage& printerPage) {
    const TRect margins = printerPage.Margins();
    // The page's printer offset is the top-left corner of the printer margins; the panels are
    // placed from the page's own layout, the paper, the margins and the card's Sheet.
    page.PrinterOffset = TPoint{margins.Left, margins.Top};
    const std::vector<TPanelGeometry> panels = LayoutPanels(page.Layout, printerPage.Paper, margins, Sheet);
    // A page read from a file may hold fewer panels than its layout has.
    const int32_t count = std::min<int32_t>(page.Count(), int32_t(panels.size()));
    for (int32_t i = 0; i < count; ++i)
        page.GetPanel(i)->SetGeometry(panels[size_t(i)]);
}

void TCard::LayoutPages() {
    LayoutPages(PrinterPage(Printer()));
}

void TCard::LayoutPages(const TPrinterPage& printerPage) {
    for (int32_t i = 0; i < Count(); ++i)
        LayoutPage(*GetPage(i), printerPage);
}

void TCard::SetupSheet() {
    // Label, Banner and Envelope leave Sheet as it is, and so does a layout that IsKnownLayout
    // does not recognise.
    Portrait = IsPortraitLayout(FLayout);
    switch (FLayout) {
    case TCardLayout::BusinessCardConnected:
    case TCardLayout::BusinessCardSeparated10:
    case TCardLayout::BusinessCardSeparated8:
        // MetricMeasure is read at this moment, so changing it later does not change this card's
        // sheet.
        Sheet = BusinessCardSheet(FLayout, MetricMeasure);
        break;
    case TCardLayout::Label:
    case TCardLayout::Banner:
    case TCardLayout::Envelope:
        break;
    case TCardLayout::NcrQuarterFoldVertical:
        Sheet = TSheetGeometry{0, 0, 0, 0, 0, 550, 1, 2};
        break;
    case TCardLayout::NcrQuarterFoldHorizontal:
        Sheet = TSheetGeometry{0, 0, 0, 0, 550, 0, 2, 1};
        break;
    default:
        // Every other layout this program knows prints one item; an unknown one
        // keeps its sheet.
        if (IsKnownLayout(FLayout))
            Sheet = TSheetGeometry{0, 0, 0, 0, 0, 0, 1, 1};
        break;
    }
}

void TCard::SizeFirstPanelToSheet() {
    // Nothing happens when there is no first page, or when the first page has no panel.
    if (Count() == 0 || GetPage(0)->Count() == 0)
        return;
    TCardPanel* panel = GetPage(0)->GetPanel(0);
    TPanelGeometry geometry = panel->Geometry();
    // Only the size changes, narrowed to 16 bits; the panel's objects then realign to it.
    geometry.Size = TPoint{static_cast<uint16_t>(Sheet.LabelWidth), static_cast<uint16_t>(Sheet.LabelHeight)};
    panel->SetGeometry(geometry);
    for (int32_t i = 0; i < panel->Count(); ++i)
        panel->GetItem(i)->Realign();
}
