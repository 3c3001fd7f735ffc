#pragma once

#include "carddoc/CardObjectTable.h"
#include "carddoc/PanelGeometry.h"
#include "platform/rtl/Types.h"

#include <memory>

class TCanvas;

// One panel of a page: a table of page objects, the first drawn first. Its
// geometry is set each time its page is laid out and is never stored.
class TCardPanel : public TCardObjectTable {
    STORED_CLASS(TCardPanel)
public:
    TCardPanel();

    // Set as a whole each time the page is laid out (TCard::LayoutPage).
    const TPanelGeometry& Geometry() const { return FGeometry; }
    void SetGeometry(const TPanelGeometry& geometry) { FGeometry = geometry; }
    TPoint Size() const { return FGeometry.Size; }
    bool Inside() const { return FGeometry.Inside; }
    TPoint Position() const { return FGeometry.Position; }
    TPoint FlippedPosition() const { return FGeometry.FlippedPosition; }
    TPoint FoldGap() const { return FGeometry.FoldGap; }
    TRect Margins() const { return FGeometry.Margins; }
    bool Turned() const { return FGeometry.Turned; }

    // Visible in the document window.
    bool Shown = false;

    // Appends obj and returns its index. A form field also joins its page's
    // fill-in order, unless it stands there already (it moved from another panel
    // of the page); a panel that stands in no page refuses (frees) a field with
    // ECardError.
    int32_t AddObject(std::unique_ptr<TCardObject> obj);
    // Deletes the object at index; a form field also leaves its page's fill-in
    // order.
    void DeleteObject(int32_t index);

    TPoint GetScreenSize() const;
    TPoint GetScreenPosition() const;
    TRect GetScreenMargins() const;
    TPoint GetDevicePosition(const TCanvas& canvas) const;

    // The page whose table holds the panel; null while none does.
    TCardPage* Page() const { return FPage; }

protected:
    // The panel links its objects to itself while it holds them.
    void ObjectEntered(TStored& obj) override;
    void ObjectLeaving(TStored& obj) override;

private:
    // The page keeps the link while it holds the panel.
    friend class TCardPage;
    TCardPage* FPage = nullptr;
    TPanelGeometry FGeometry;
};
