#pragma once

#include "platform/rtl/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QString>

class QVariant;
class TCanvas;
class TLinkedFrame;
class TTXButtonBar;
class TTXRuler;
struct TObjectDefaults;
class TCard;
class TCardObject;
class TZoomableCanvas;

// What the card model needs of a document window. The editor's document window
// implements it; tests use small fakes.
class TCardFormServices {
public:
    virtual ~TCardFormServices() = default;

    // The card the window shows.
    virtual TCard* Card() const = 0;
    // Repaints the part of the page view the object covers.
    virtual void InvalidateObject(TCardObject* obj) = 0;
    virtual void ClearSelection() = 0;
    // Makes obj the only selected object.
    virtual void SelectSingle(TCardObject* obj) = 0;
    // Shows the panels whose indexes are set in the bit set panels.
    virtual void SetShownPanels(uint32_t panels) = 0;
    // Recomputes the extent of the page view after a panel changed size.
    virtual void UpdatePageExtent() = 0;
    // Repaints the whole page view.
    virtual void RepaintPageView() = 0;
    // The zoomable canvas of the page view, on which the controls of the card's
    // hosted objects sit.
    virtual TZoomableCanvas* PageCanvas() const = 0;
    // r, screen pixels relative to the panel's top-left (panel: its index on the
    // current page), shifted into the page view.
    virtual TRect PanelToPageRect(const TRect& r, int32_t panel) const = 0;
};

// What the card model needs of the new-document wizard while it is open: the
// label stock chosen and the banner being made. The wizard implements it; tests
// use small fakes.
class TNewDocumentWizardServices {
public:
    virtual ~TNewDocumentWizardServices() = default;

    // A column of the current row of the label stock table ("SpacingLeft",
    // "LabelWidth", "NumAcross", ...): a floating-point value in inches or an
    // integer.
    virtual QVariant LabelStockValue(const QString& column) const = 0;
    // The text of the banner.
    virtual QString BannerText() const = 0;
    // The border of the banner, in screen pixels.
    virtual int BorderSize() const = 0;
    // The canvas of the wizard's test image, on which the banner text is measured.
    virtual TCanvas& TestImageCanvas() = 0;
};

// What the card model needs of the main window. The editor's main window
// implements it and sets MainForm; tests set a fake. Reading, storing and
// drawing a card and freeing its objects are not to call it: the editor's View
// menu reaches the model as values (EditingAids), and what editing needs of the
// main window belongs to the editor.
class TMainFormServices {
public:
    virtual ~TMainFormServices() = default;

    // The active document window and its card; null when none.
    virtual TCardFormServices* ActiveCardForm() const = 0;
    virtual TCard* ActiveCard() const = 0;
    // The active document window goes to the page.
    virtual void GoToPage(int index) = 0;

    // The template folder, and a file in it.
    virtual QString TemplateFolder() const = 0;
    virtual QString GetTemplatePath(const QString& fileName) const = 0;
    // Repaints the main window.
    virtual void Repaint() = 0;
    // Runs work under the main window's wait dialog and returns when it has ended.
    virtual void RunWaitDialog(const std::function<void()>& work) = 0;
    // Tells the user that the template file fileName (without folder) cannot be
    // read and was moved to movedTo (empty: it could not be moved and stays).
    virtual void ReportUnreadableTemplate(const QString& fileName, const QString& movedTo) = 0;

    // The settings new page objects start with, one group per kind; a kind's
    // properties dialog changes its group when its "Default" box is checked.
    virtual TObjectDefaults& Defaults() = 0;

    // The new-document wizard; null when it is not open.
    virtual TNewDocumentWizardServices* NewDocumentWizard() const { return nullptr; }

    // The main window's hidden zoomable canvas: the controls of hosted objects
    // whose card no window shows (a card being made or read without one) sit
    // there. Null when there is none; such controls then have no parent.
    virtual TZoomableCanvas* HiddenCanvas() const = 0;

    // The folder the picture dialog opens in first; empty when none is set. It
    // becomes the folder the last picture was chosen from.
    virtual QString PictureFolder() const { return QString(); }
    virtual void SetPictureFolder(const QString& folder) {}
    // The folder of the product disc, which holds "Borders" and "Clip Art";
    // empty when none is known.
    virtual QString CDDriveFolder() const { return QString(); }
    // The text frames' tools: the ruler and the button bar of the text control
    // (null when the window has none), and enabling the button bar's controls
    // with the text colour and background colour buttons beside it.
    virtual TTXRuler* TextRuler() const { return nullptr; }
    virtual TTXButtonBar* TextButtonBar() const { return nullptr; }
    virtual void EnableTextButtons(bool enable) {}
    // The current editing tool (the numbers of TToolMode: 0 the pointer, 2 the
    // text frame tool) and its change.
    virtual int ToolMode() const { return 0; }
    virtual void SetToolMode(int mode) {}
    // The frame picked as the source of a link being made; null when none.
    virtual TLinkedFrame* LinkSource() const { return nullptr; }
    virtual void SetLinkSource(TLinkedFrame* frame) {}
    // The delete command: frees the selected objects of the active window.
    virtual void DeleteSelectedObjects() {}
    // Dictation into the edited text frame runs, and stopping it.
    virtual bool DictationRunning() const { return false; }
    virtual void StopDictation() {}
};

// The main window; null until the editor has made it.
extern TMainFormServices* MainForm;
