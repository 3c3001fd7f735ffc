#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/SheetGeometry.h"
#include "foundation/storage/ObjectTable.h"

#include <cstdint>
#include <memory>

#include <QString>

class TAddressBook;
class TCardPage;
class TSortedStringTable;
class TTable;
class TTextDisplay;

// The document of the editor: a table of pages, each a table of panels, each a
// table of page objects.
class TCard : public TObjectTable {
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

    TCardPage* GetPage(int32_t index) const;
    void SetLayout(TCardLayout layout);
    void SetModified(bool flag);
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
    void SetDatabase(const QString& fileName);
    void AddressBookChanged();
    void BindDatabaseTexts();
    void FillTextDisplay(TTextDisplay& display) const;

    void Load(TStorage& storage) override;
    void Loaded() override;
    void Store(TStorage& storage) const override;
};
