#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/CardPage.h"
#include "carddoc/SheetGeometry.h"
#include "foundation/storage/ObjectTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QString>

class QTemporaryDir;
class TAddressBook;
class TCardFormServices;
class TCardObject;
class TPrinter;
class TSortedStringTable;
class TTable;
class TTextDisplay;
struct TCardTypeAnswer;
struct TPrinterPage;

// The document of the editor: a table of pages, each a table of panels, each a
// table of page objects.
class TCard : public TObjectTableOf<TCardPage> {
    STORED_CLASS(TCard)
public:
    TCard(TCardLayout layout, TCardCategory category);
    ~TCard() override;

    // Plain data: a write needs nothing else to follow it.
    TCardCategory Category = 0;
    // The file the document was opened from or saved to; not stored.
    QString FileName;
    // Screen pixels per inch when the card was made or last loaded; Loaded
    // rescales the objects of a card saved at another resolution.
    int16_t SavedPixelsPerInch = 0;
    // The printed sheet: in portrait orientation, and its items. SetupSheet
    // derives both from the layout, the sheets of labels and banners come from
    // what was chosen for them (CardLayoutSheets.h), and the card stores them;
    // the panels take them up only when their page is laid out (LayoutPage), so a
    // direct write leaves nothing inconsistent.
    bool Portrait = false;
    TSheetGeometry Sheet;

    TCardPage* GetPage(int32_t index) const { return GetItem(index); }

    TCardLayout Layout() const { return FLayout; }
    // Every page takes the layout too.
    void SetLayout(TCardLayout layout);
    const QString& Description() const { return FDescription; }
    // Marks the card modified.
    void SetDescription(const QString& text);
    bool Modified() const { return FModified; }
    void SetModified(bool flag) { FModified = flag; }
    // Upper-case words the spelling check ignores; never stored.
    TSortedStringTable& IgnoredWords() { return *FIgnoredWords; }
    const TSortedStringTable& IgnoredWords() const { return *FIgnoredWords; }

    // The merge table and its connection, kept together by SetDatabase and
    // ConnectDatabase. The table is there from the card's creation or reading on;
    // it is open while connected.
    TTable* Database() const { return FDatabase.get(); }
    // The name the card connects; empty: none.
    const QString& DatabaseFile() const { return FDatabaseFile; }
    // The merge table is the card's copy of the address book's table.
    bool UsesAddressBook() const { return FUsesAddressBook; }
    // Feeds that copy while the card uses it; null otherwise.
    TAddressBook* AddressBook() const { return FAddressBook.get(); }
    // The merge table lies in the template folder: every later SetDatabase looks
    // the table up there.
    bool DatabaseInTemplateFolder() const { return FDatabaseInTemplateFolder; }
    // Only where the next table is looked up; the table connected stays where it is.
    void SetDatabaseInTemplateFolder(bool flag) { FDatabaseInTemplateFolder = flag; }

    // The paper the card is laid out and printed on; not stored. Layouts that
    // take a chosen paper (LayoutTakesChosenPaper) start on the paper of the
    // measurement system; the others always print on their own.
    TCardPaper Paper() const;
    // Lays the card out for paper, Letter or A4, when its layout takes a chosen
    // paper; false, with nothing changed, for any other paper or layout.
    bool SetPaper(TCardPaper paper);

    // The page printer gives the card's paper in the card's orientation;
    // measuring leaves the printer as it is.
    TPrinterPage PrinterPage(TPrinter& printer) const;
    // Lays out the panels of the page on printerPage; without it, on the page the
    // program's printer gives the card (PrinterPage(Printer())).
    void LayoutPage(TCardPage& page);
    void LayoutPage(TCardPage& page, const TPrinterPage& printerPage);
    void LayoutPages();
    void LayoutPages(const TPrinterPage& printerPage);
    // Sets Portrait for the card's layout, and Sheet for a layout whose sheet is
    // fixed; a label or banner sheet, which is chosen, stays as it is.
    void SetupSheet();
    // Gives the first panel of the first page the size of the sheet's item,
    // keeping the rest of its geometry, and realigns its objects.
    void SizeFirstPanelToSheet();

    void RealignObjects();
    void SetZoom(int percent);
    void RefreshMergeFields();
    // Connects the merge table fileName (empty: none) and opens it, unless told
    // not to (a table about to be created). The address book's table keeps its
    // name, "TempTavixAddressTable.DB", but each card fills its own copy in a
    // folder of its own, so that one card letting it go leaves the others' alone.
    // A table that cannot be connected leaves the card complete with the name
    // kept (it is stored again), and then raises ECardError "Error opening
    // database %s." with the reason (the table's error) on the lines below, or
    // for the address book the message that says why it cannot be used (it
    // cannot be read, or holds no cards).
    void SetDatabase(const QString& fileName, bool openTable = true);
    // Connects and opens the merge table a read card names, as SetDatabase does
    // (reading a card never opens its table); nothing for a card without one.
    void ConnectDatabase();
    // What the user chose for a card of an old format: a type outside the
    // standard ones keeps the type derived from the file.
    void ApplyTypeAnswer(const TCardTypeAnswer& answer);
    void AddressBookChanged();
    void BindDatabaseTexts();
    // The texts of the card's headlines and text frames, panel by panel from top
    // to bottom.
    void FillTextDisplay(TTextDisplay& display) const;

    // The document window that shows the card; null while none does. The window
    // sets it when it binds the card and clears it when it lets the card go;
    // the objects then move their controls to it, or off it (AttachToWindow).
    TCardFormServices* Form() const { return FForm; }
    void SetForm(TCardFormServices* form);

    // Every object of every panel of every page.
    void ForEachCardObject(const std::function<void(TCardObject& obj)>& action) const;

    void Load(TStorage& storage) override;
    void Loaded() override;
    void Store(TStorage& storage) const override;

protected:
    // While a card of the first format is read, its table holds panels.
    bool IsItemAcceptable(const TStored& obj) const override;
    // The card links its pages to itself while it holds them.
    void ObjectEntered(TStored& obj) override;
    void ObjectLeaving(TStored& obj) override;

private:
    void LoadPages(TStorage& storage, uint16_t version);
    void MovePanelsIntoPage();
    void CloseDatabase();
    // Why the table could not be connected; nothing when it was.
    std::optional<QString> OpenDatabase(const QString& fileName, bool openTable);
    void ConnectAddressBook();
    QString DatabaseFolder(const QString& fileName);

    // Declared first, the address book is destroyed after the table it feeds.
    std::unique_ptr<TAddressBook> FAddressBook;
    TCardLayout FLayout = TCardLayout::BifoldVertical;
    // The paper chosen for the card; none: the layout's own.
    std::optional<TCardPaper> FChosenPaper;
    bool FModified = false;
    std::unique_ptr<TTable> FDatabase;
    QString FDatabaseFile;
    bool FUsesAddressBook = false;
    bool FDatabaseInTemplateFolder = false;
    QString FDescription;
    std::unique_ptr<TSortedStringTable> FIgnoredWords;
    // The folder of this card's copy of the address book's table, while it has one.
    std::unique_ptr<QTemporaryDir> FAddressFolder;
    // Set while the table of a card of the first format is read.
    bool FReadingPanels = false;
    TCardFormServices* FForm = nullptr;
};
