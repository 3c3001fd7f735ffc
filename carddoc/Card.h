#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/CardPage.h"
#include "carddoc/SheetGeometry.h"
#include "foundation/storage/ObjectTable.h"

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

class QTemporaryDir;
class TAddressBook;
class TCardFormServices;
class TCardObject;
class TSortedStringTable;
class TTable;
class TTextDisplay;
struct TCardTypeAnswer;

// The document of the editor: a table of pages, each a table of panels, each a
// table of page objects.
class TCard : public TObjectTableOf<TCardPage> {
    STORED_CLASS(TCard)
public:
    TCard(TCardLayout layout, TCardCategory category);
    ~TCard() override;

    // Feeds the temporary address table while the card uses it.
    std::unique_ptr<TAddressBook> AddressBook;
    TCardLayout Layout = TCardLayout::BifoldVertical;
    TCardCategory Category = 0;
    // The file the document was opened from or saved to; not stored.
    QString FileName;
    bool Modified = false;
    // Screen pixels per inch when the card was made or last loaded.
    int16_t SavedPixelsPerInch = 0;
    // The merge table.
    std::unique_ptr<TTable> Database;
    QString DatabaseFile;
    bool UsesAddressBook = false;
    bool DatabaseInTemplateFolder = false;
    QString Description;
    // Upper-case words the spelling check ignores; never stored.
    std::unique_ptr<TSortedStringTable> IgnoredWords;
    // The printed sheet is in portrait orientation.
    bool Portrait = false;
    TSheetGeometry Sheet;

    TCardPage* GetPage(int32_t index) const { return GetItem(index); }
    void SetLayout(TCardLayout layout);
    void SetModified(bool flag) { Modified = flag; }
    void SetDescription(const QString& text);

    // Lays out the panels of the page for the current paper and printer.
    void LayoutPage(TCardPage& page);
    void LayoutPages();
    // Sets Portrait and Sheet for the card's layout; with apply, also sizes the
    // active card's first panel to the sheet's item.
    void SetupSheet(bool apply);

    void RealignObjects();
    void SetZoom(int percent);
    void RefreshMergeFields();
    // Connects the merge table fileName (empty: none) and opens it, unless told
    // not to (a table about to be created). The address book's table keeps its
    // name, "TempTavixAddressTable.DB", but each card fills its own copy in a
    // folder of its own, so that one card letting it go leaves the others' alone.
    // A table that cannot be connected leaves the card complete with the name
    // kept (it is stored again), and then raises ECardError "Error opening
    // database %s.".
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
    // sets it when it binds the card and clears it when it lets the card go.
    TCardFormServices* Form() const { return FForm; }
    void SetForm(TCardFormServices* form) { FForm = form; }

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
    // False when the table could not be connected.
    bool OpenDatabase(const QString& fileName, bool openTable);
    void ConnectAddressBook();
    QString DatabaseFolder(const QString& fileName);
    void SetupBanner();
    void SetupLabelSheet();
    void ApplySheetToActiveCard() const;

    // The folder of this card's copy of the address book's table, while it has one.
    std::unique_ptr<QTemporaryDir> FAddressFolder;
    // Set while the table of a card of the first format is read.
    bool FReadingPanels = false;
    TCardFormServices* FForm = nullptr;
};
