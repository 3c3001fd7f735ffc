#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/FieldObjectTable.h"
#include "foundation/storage/ObjectTable.h"
#include "platform/rtl/Types.h"

#include <memory>

class TCanvas;
class TCardPanel;

// One page of a card: as many panels as its layout has.
class TCardPage : public TObjectTable {
    STORED_CLASS(TCardPage)
public:
    explicit TCardPage(TCardLayout layout);
    ~TCardPage() override;

    TCardLayout Layout = TCardLayout::BifoldVertical;
    // The page's form fields in fill-in order; never null once made or read.
    std::unique_ptr<TFieldObjectTable> FieldObjects;
    // The left and top unprintable margin of the current printer.
    TPoint PrinterOffset;

    TCardPanel* GetPanel(int32_t index) const;
    // Takes over table as the fill-in order.
    void SetFieldObjects(std::unique_ptr<TFieldObjectTable> table);

    // The sheet formed by the outside panels, in hundredths and in device pixels.
    TPoint GetSheetSize() const;
    TPoint GetDeviceSheetSize(TCanvas& canvas) const;

    // Paper and printer measurements, in hundredths of an inch.
    static TPoint GetPaperSize(bool portrait);
    static void SetPrinterOrientation(bool portrait);
    static TPoint GetPrinterPageSize(bool portrait);
    static TPoint GetPrinterOffset();
    static TRect GetPrinterMargins(bool portrait);

    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;
};
