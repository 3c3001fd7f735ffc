#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/CardPanel.h"
#include "carddoc/CardPaper.h"
#include "carddoc/FieldObjectTable.h"
#include "foundation/storage/ObjectTable.h"
#include "platform/rtl/Types.h"

#include <memory>

class TCanvas;
class TCard;

// One page of a card: as many panels as its layout has, from its creation on.
class TCardPage : public TObjectTableOf<TCardPanel> {
    STORED_CLASS(TCardPage)
public:
    explicit TCardPage(TCardLayout layout);
    ~TCardPage() override;

    TCardLayout Layout = TCardLayout::BifoldVertical;
    // The left and top unprintable margin of the current printer.
    TPoint PrinterOffset;

    TCardPanel* GetPanel(int32_t index) const { return GetItem(index); }
    // The page's form fields in fill-in order; there once the page is made or read.
    TFieldObjectTable& FieldObjects() { return *FFieldObjects; }
    const TFieldObjectTable& FieldObjects() const { return *FFieldObjects; }
    // Takes over table (not null) as the fill-in order.
    void SetFieldObjects(std::unique_ptr<TFieldObjectTable> table);

    // The sheet formed by the outside panels, in hundredths and in device pixels.
    TPoint GetSheetSize() const;
    TPoint GetDeviceSheetSize(const TCanvas& canvas) const;

    // The paper the card is laid out for, in hundredths of an inch (the printer's
    // page on it: MeasurePrinterPage).
    static TPoint GetPaperSize(TCardPaper paper, bool portrait);

    // The card whose table holds the page; null while none does.
    TCard* Card() const { return FCard; }

    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

protected:
    // The page links its panels to itself while it holds them.
    void ObjectEntered(TStored& obj) override;
    void ObjectLeaving(TStored& obj) override;

private:
    // The card keeps the link while it holds the page.
    friend class TCard;
    TCard* FCard = nullptr;
    std::unique_ptr<TFieldObjectTable> FFieldObjects;
};
