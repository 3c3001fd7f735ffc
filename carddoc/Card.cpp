#include "carddoc/Card.h"

#include "carddoc/CardErrors.h"
#include "carddoc/CardLayoutEngine.h"
#include "carddoc/OwnerLink.h"
#include "carddoc/CardPanel.h"
#include "carddoc/CardTypeQuestion.h"
#include "carddoc/Hundredths.h"
#include "carddoc/MainFormServices.h"
#include "foundation/database/Address.h"
#include "foundation/database/MergeTableType.h"
#include "foundation/dialogs/TextDisplay.h"
#include "foundation/storage/StringTable.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "foundation/utilities/NumberRoutines.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/db/Table.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/UserFolders.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <QTemporaryDir>
#include <QVariant>

DEFINE_STORED_CLASS(TCard, TObjectTableOf<TCardPage>)

namespace {

QString TemplateFolderOfMainForm() {
    return MainForm ? MainForm->TemplateFolder() : QString();
}

int16_t ClampToSmallint(int64_t value) {
    return static_cast<int16_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// A value of the label stock table: inches in a floating-point column, else the
// column's whole number.
int16_t LabelStockLength(const QVariant& value) {
    const int type = value.typeId();
    if (type == QMetaType::Double || type == QMetaType::Float)
        return ClampToSmallint(RoundHalfAway(static_cast<long double>(value.toDouble()) * 100));
    return ClampToSmallint(value.toLongLong());
}

// The lines of a text made of lines ended by CR LF.
QStringList TextLines(const QString& text) {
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
    SetupSheet(false);
    auto page = std::make_unique<TCardPage>(layout);
    LayoutPage(*page);
    Add(std::move(page));
    FModified = true;
    SavedPixelsPerInch = static_cast<int16_t>(ScreenPixelsPerInch());
    FDatabase = std::make_unique<TTable>();
    FIgnoredWords = std::make_unique<TSortedStringTable>();
}

TCard::~TCard() {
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
    ForEachCardObject([](TCardObject& obj) { obj.AttachToWindow(); });
}

void TCard::SetLayout(TCardLayout layout) {
    FLayout = layout;
    for (int32_t i = 0; i < Count(); ++i)
        GetPage(i)->Layout = layout;
}

void TCard::SetDescription(const QString& text) {
    FDescription = text;
    FModified = true;
}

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
        if (obj.HasMergeFields()) {
            obj.RefreshText();
            obj.Realign();
        }
    });
}

void TCard::SetDatabase(const QString& fileName, bool openTable) {
    if (fileName == FDatabaseFile)
        return;
    CloseDatabase();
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
    if (answer.TypeIndex >= 0 && answer.TypeIndex < StandardCardTypeCount)
        Category = TCardCategory(answer.TypeIndex);
    SetDescription(answer.Description);
}

void TCard::CloseDatabase() {
    if (FDatabase)
        FDatabase->Close();
    if (!FUsesAddressBook)
        return;
    FAddressBook.reset();
    // The card's copy of the address table goes with its folder.
    FAddressFolder.reset();
    FUsesAddressBook = false;
}

std::optional<QString> TCard::OpenDatabase(const QString& fileName, bool openTable) {
    try {
        FUsesAddressBook = fileName == QLatin1String(AddressTableName);
        if (FUsesAddressBook)
            ConnectAddressBook();
        if (!FDatabase)
            FDatabase = std::make_unique<TTable>();
        FDatabase->SetDatabaseName(DatabaseFolder(fileName));
        FDatabase->SetTableName(ExtractFileName(LocalPathFromStored(fileName)));
        FDatabase->SetTableType(MergeTableType(fileName));
        if (openTable)
            FDatabase->Open();
    } catch (const EAddressBookError& e) {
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
    if (!folder->isValid())
        throw ECardError(folder->errorString());
    auto book = std::make_unique<TAddressBook>(nullptr, AddressBookLocation(), folder->path());
    if (!book->Problem().isEmpty())
        throw EAddressBookError(book->Problem());
    FAddressFolder = std::move(folder);
    FAddressBook = std::move(book);
    FAddressBook->OnChange = [this](QObject*) { AddressBookChanged(); };
}

// Where the merge table is looked up. A table of the template folder is looked up
// there from then on, whatever folder a later name carries.
QString TCard::DatabaseFolder(const QString& fileName) {
    if (FUsesAddressBook) {
        FDatabaseInTemplateFolder = false;
        return FAddressFolder->path();
    }
    const QString templateFolder = RemoveBackslash(TemplateFolderOfMainForm());
    if (FDatabaseInTemplateFolder)
        return templateFolder;
    const QString folder = RemoveBackslash(ExtractFilePath(LocalPathFromStored(fileName)));
    FDatabaseInTemplateFolder = !templateFolder.isEmpty() && folder == templateFolder;
    return folder;
}

void TCard::AddressBookChanged() {
    if (FDatabase && FDatabase->Active()) {
        FDatabase->Refresh();
        FDatabase->First();
    }
    RefreshMergeFields();
}

void TCard::BindDatabaseTexts() {
    TTable* table = FDatabase.get();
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
            std::stable_sort(objects.begin(), objects.end(), [](const TCardObject* a, const TCardObject* b) {
                return a->Bounds().Top < b->Bounds().Top;
            });
            for (const TCardObject* obj : objects) {
                if (const std::optional<QString> line = obj->DisplayText())
                    text += *line + QStringLiteral("\r\n");
            }
        }
    }
    display.SetLines(TextLines(text));
}

TCardPaper TCard::Paper() const {
    if (FChosenPaper && LayoutTakesChosenPaper(FLayout))
        return *FChosenPaper;
    return DefaultPaperOfLayout(FLayout);
}

bool TCard::SetPaper(TCardPaper paper) {
    if (!LayoutTakesChosenPaper(FLayout) || paper == TCardPaper::Envelope10)
        return false;
    FChosenPaper = paper;
    LayoutPages();
    return true;
}

void TCard::LayoutPage(TCardPage& page) {
    const TCardPaper paper = Paper();
    const TRect margins = TCardPage::GetPrinterMargins(paper, Portrait);
    page.PrinterOffset = TPoint{margins.Left, margins.Top};
    const std::vector<TPanelGeometry> panels =
        LayoutPanels(page.Layout, TCardPage::GetPaperSize(paper, Portrait), margins, Sheet);
    // A page read from a file may hold fewer panels than its layout has.
    const int32_t count = std::min<int32_t>(page.Count(), int32_t(panels.size()));
    for (int32_t i = 0; i < count; ++i)
        page.GetPanel(i)->SetGeometry(panels[size_t(i)]);
}

void TCard::LayoutPages() {
    for (int32_t i = 0; i < Count(); ++i)
        LayoutPage(*GetPage(i));
}

void TCard::SetupSheet(bool apply) {
    Portrait = IsPortraitLayout(FLayout);
    switch (FLayout) {
    case TCardLayout::BusinessCardConnected:
    case TCardLayout::BusinessCardSeparated10:
    case TCardLayout::BusinessCardSeparated8:
        Sheet = BusinessCardSheet(FLayout, MetricMeasure);
        break;
    case TCardLayout::Label:
        SetupLabelSheet();
        break;
    case TCardLayout::Banner:
        SetupBanner();
        break;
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
    if (apply)
        ApplySheetToActiveCard();
}

// Without an open wizard there is no label stock to read: the sheet stays.
void TCard::SetupLabelSheet() {
    TNewDocumentWizardServices* wizard = MainForm ? MainForm->NewDocumentWizard() : nullptr;
    if (!wizard)
        return;
    auto value = [wizard](const char* column) {
        return LabelStockLength(wizard->LabelStockValue(QString::fromLatin1(column)));
    };
    Sheet = TSheetGeometry{value("SpacingLeft"), value("SpacingTop"),   value("LabelWidth"),
                           value("LabelHeight"), value("SpacingWidth"), value("SpacingHeight"),
                           value("NumAcross"),   value("NumDown")};
}

// The banner is as many sheets wide as its text needs, measured in the font it is
// printed in. Without an open wizard, or a printer without a printable width, the
// sheet stays.
void TCard::SetupBanner() {
    TNewDocumentWizardServices* wizard = MainForm ? MainForm->NewDocumentWizard() : nullptr;
    if (!wizard)
        return;
    TPrinter& printer = Printer();
    TCardPage::SetPrinterPaper(Paper(), true);
    TCanvas& canvas = wizard->TestImageCanvas();
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetSize(500);
    canvas.Font().SetStyle(TFontStyles());
    const int32_t printableWidth =
        MulDiv(printer.PageWidth(), ScreenPixelsPerInch(), printer.PixelsPerInchX());
    const int32_t textWidth = canvas.TextWidth(wizard->BannerText() + QStringLiteral("l"));
    const int32_t across = BannerSheetsAcross(textWidth, wizard->BorderSize(), printableWidth);
    if (across <= 0)
        return;
    const TRect margins = TCardPage::GetPrinterMargins(Paper(), Portrait);
    Sheet = TSheetGeometry{0, 0, 0, 0, 0, 0, 1, 1};
    Sheet.Across = static_cast<int16_t>(across);
    Sheet.LabelWidth =
        static_cast<int16_t>(margins.Left + across * ScreenToHundredthsX(printableWidth) + margins.Right);
}

void TCard::ApplySheetToActiveCard() const {
    TCard* card = MainForm ? MainForm->ActiveCard() : nullptr;
    if (!card || card->Count() == 0 || card->GetPage(0)->Count() == 0)
        return;
    TCardPanel* panel = card->GetPage(0)->GetPanel(0);
    TPanelGeometry geometry = panel->Geometry();
    geometry.Size = TPoint{static_cast<uint16_t>(Sheet.LabelWidth), static_cast<uint16_t>(Sheet.LabelHeight)};
    panel->SetGeometry(geometry);
    if (TCardFormServices* form = MainForm->ActiveCardForm()) {
        form->UpdatePageExtent();
        form->RepaintPageView();
    }
    for (int32_t i = 0; i < panel->Count(); ++i)
        panel->GetItem(i)->Realign();
}
