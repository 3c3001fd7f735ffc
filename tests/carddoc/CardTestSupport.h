#pragma once

#include "carddoc/Card.h"
#include "carddoc/CardObject.h"
#include "carddoc/EditingAids.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "platform/gdi/Canvas.h"
#include "platform/printer/PrintSystem.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QMap>
#include <QStringList>
#include <QVariant>

class TLinkedFrame;
class TPrinter;
class TTXButtonBar;
class TTXRuler;
class TZoomableCanvas;

// A page object of no particular kind.
class TTestCardObject : public TCardObject {
    STORED_CLASS(TTestCardObject)
public:
    TTestCardObject() : TCardObject(false, false) {}
    TTestCardObject(bool centerH, bool centerV) : TCardObject(centerH, centerV) {}

    // What DisplayText gives: a headline's or text frame's text; none by default.
    std::optional<QString> Text;
    bool AutoSized = false;
    bool MergeFields = false;
    // SetBounds calls, as Realign makes one.
    int RealignCount = 0;
    int Zoom = 0;
    int TextRefreshes = 0;
    TTable* BoundTable = nullptr;
    // Draw fills the object's screen rectangle with this colour, when set.
    std::optional<TColor> Fill;
    int DrawCount = 0;
    int EditsBegun = 0;
    int PropertiesEdits = 0;
    // The last SetActive.
    std::optional<bool> Active;

    std::unique_ptr<TCardObject> CreateDefault() const override {
        return std::make_unique<TTestCardObject>();
    }
    bool EditProperties() override {
        ++PropertiesEdits;
        return false;
    }
    QString GetTypeName() const override { return QStringLiteral("Test"); }
    bool IsAutoSized() const override { return AutoSized; }
    std::optional<QString> DisplayText() const override { return Text; }
    bool HasMergeFields() const override { return MergeFields; }
    void SetZoom(int percent) override { Zoom = percent; }
    void RefreshText() override { ++TextRefreshes; }
    void BindDatabase(TTable* table) override { BoundTable = table; }
    void BeginEdit() override { ++EditsBegun; }
    void SetActive(bool active) override { Active = active; }
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
    void SetBounds(const TRect& r) override {
        ++RealignCount;
        TCardObject::SetBounds(r);
    }
};

// A page object that stands in for a form field.
class TTestFieldObject : public TTestCardObject {
    STORED_CLASS(TTestFieldObject)
public:
    TTestFieldObject() = default;
    TTestFieldObject(const QString& name, const QString& formula = {}, bool required = false)
        : Name(name), FormulaText(formula), Required(required) {}

    QString Name;
    QString FormulaText;
    bool Required = false;
    QString Value;

    bool IsFieldObject() const override { return true; }
    QString FieldName() const override { return Name; }
    QString Formula() const override { return FormulaText; }
    bool FieldRequired() const override { return Required; }
    QString FieldValue() const override { return Value; }
    void SetFieldValue(const QString& value) override { Value = value; }
};

// A document window showing one card.
class FakeCardForm : public TCardFormServices {
public:
    explicit FakeCardForm(TCard* card) : FCard(card) {}

    TCard* Card() const override { return FCard; }
    void InvalidateObject(TCardObject* obj) override { Invalidated.push_back(obj); }
    void ClearSelection() override { ++SelectionClears; }
    void SelectSingle(TCardObject* obj) override { SingleSelected = obj; }
    void SetShownPanels(uint32_t panels) override { ShownPanels = panels; }
    void UpdatePageExtent() override { ++ExtentUpdates; }
    void RepaintPageView() override { ++Repaints; }
    TZoomableCanvas* PageCanvas() const override { return Canvas; }
    // r moved by PageOrigin; the panel asked for is noted.
    TRect PanelToPageRect(const TRect& r, int32_t panel) const override;

    std::vector<TCardObject*> Invalidated;
    int SelectionClears = 0;
    TCardObject* SingleSelected = nullptr;
    uint32_t ShownPanels = 0;
    int ExtentUpdates = 0;
    int Repaints = 0;
    // The page view's canvas; none unless a test gives one.
    TZoomableCanvas* Canvas = nullptr;
    TPoint PageOrigin{0, 0};
    mutable std::vector<int32_t> PanelsPlaced;

private:
    TCard* FCard;
};

// The new-document wizard with a label stock row and a banner.
class FakeWizard : public TNewDocumentWizardServices {
public:
    FakeWizard();

    QVariant LabelStockValue(const QString& column) const override { return LabelStock.value(column); }
    QString BannerText() const override { return Banner; }
    int BorderSize() const override { return Border; }
    TCanvas& TestImageCanvas() override { return FCanvas; }

    QMap<QString, QVariant> LabelStock;
    QString Banner;
    int Border = 0;

private:
    QImage FImage;
    TCanvas FCanvas;
};

class FakeMainForm : public TMainFormServices {
public:
    FakeMainForm();
    ~FakeMainForm() override;

    TCardFormServices* ActiveCardForm() const override {
        if (!Forms.empty())
            return Forms.front().get();
        return Windows.empty() ? nullptr : Windows.front();
    }
    TCard* ActiveCard() const override { return ActiveCardForm() ? ActiveCardForm()->Card() : nullptr; }
    void GoToPage(int index) override { PagesGoneTo.push_back(index); }
    QString TemplateFolder() const override { return Templates; }
    QString GetTemplatePath(const QString& fileName) const override { return Templates + "/" + fileName; }
    void Repaint() override {}
    void RunWaitDialog(const std::function<void()>& work) override { work(); }
    void ReportUnreadableTemplate(const QString& fileName, const QString&) override {
        UnreadableTemplates.append(fileName);
    }
    TNewDocumentWizardServices* NewDocumentWizard() const override { return Wizard; }
    TObjectDefaults& Defaults() override { return ObjectDefaults; }
    // Made on first use, unless NoHiddenCanvas.
    TZoomableCanvas* HiddenCanvas() const override;
    TTXRuler* TextRuler() const override { return Ruler; }
    TTXButtonBar* TextButtonBar() const override { return ButtonBar; }
    void EnableTextButtons(bool enable) override { TextButtonsEnabled.push_back(enable); }
    int ToolMode() const override { return Tool; }
    void SetToolMode(int mode) override { Tool = mode; }
    TLinkedFrame* LinkSource() const override { return PendingLinkSource; }
    void SetLinkSource(TLinkedFrame* frame) override { PendingLinkSource = frame; }
    void DeleteSelectedObjects() override {
        ++DeleteCommands;
        if (OnDeleteSelectedObjects)
            OnDeleteSelectedObjects();
    }
    QString PictureFolder() const override { return Pictures; }
    void SetPictureFolder(const QString& folder) override { Pictures = folder; }
    bool DictationRunning() const override { return Dictating; }
    void StopDictation() override {
        Dictating = false;
        ++DictationStops;
    }
    // Frees the hidden canvas, as the main window's end does.
    void DropHiddenCanvas();

    // Shows card in a new document window, the first one being the active one;
    // the card links to it as to the window that shows it.
    FakeCardForm& Show(TCard* card);

    std::vector<std::unique_ptr<FakeCardForm>> Forms;
    // Real document windows a test made, listed after the fake ones; the test
    // owns them.
    std::vector<TCardFormServices*> Windows;
    std::vector<int> PagesGoneTo;
    QString Templates;
    // Where the picture dialog starts; none at first.
    QString Pictures;
    TNewDocumentWizardServices* Wizard = nullptr;
    TObjectDefaults ObjectDefaults;
    QStringList UnreadableTemplates;
    bool NoHiddenCanvas = false;
    // The text frames' tools, none unless a test gives them; the enabling of the
    // text buttons, in order.
    TTXRuler* Ruler = nullptr;
    TTXButtonBar* ButtonBar = nullptr;
    std::vector<bool> TextButtonsEnabled;
    int Tool = 0;
    TLinkedFrame* PendingLinkSource = nullptr;
    int DeleteCommands = 0;
    std::function<void()> OnDeleteSelectedObjects;
    bool Dictating = false;
    int DictationStops = 0;

private:
    mutable std::unique_ptr<TZoomableCanvas> FHiddenCanvas;
};

// A print system with one queue whose paper is Letter with a quarter inch that
// cannot be printed on each edge, at 300 pixels per inch: the printable page is
// 800 x 1050 hundredths at an offset of (25, 25).
TPrintSystem LetterPrintSystem();

// A picture of w x h pixels whose left half is opaque in colour and whose right
// half cannot be seen: transparent black, as picture files often keep it.
QImage HalfSeeThroughImage(int w, int h, QRgb colour);
// A picture of w x h pixels of one colour that says it has pixelsPerInch.
QImage ImageAtResolution(int w, int h, int pixelsPerInch);

// Every test of the card model runs with a fake main window (MainForm), the
// printer of LetterPrintSystem, inches as the measurement system and message
// boxes recorded instead of shown; all is put back afterwards.
class CardModelTest : public ::testing::Test {
protected:
    // Out of line: the saved printer's class is complete only there.
    CardModelTest();
    ~CardModelTest() override;

    void SetUp() override;
    void TearDown() override;

    FakeMainForm Main;
    // The messages the boxes would have shown.
    QStringList Messages;
    TempDir Dir;

private:
    TMainFormServices* FSavedMainForm = nullptr;
    bool FSavedMetric = false;
    std::unique_ptr<TPrinter> FSavedPrinter;
};
