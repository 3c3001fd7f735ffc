// A document is data: reading it, drawing it on the screen, for print and for
// export, printing it to PDF, previewing it, exporting it to web pages and
// saving it make no widget and leave none, whatever kinds of page object it
// holds. Only editing an object makes a control.
#include "carddoc/CardFile.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/app/ObjectKinds.h"
#include "editor/document/ObjectClasses.h"
#include "editor/print/PrintPreview.h"
#include "editor/web/WebGen.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "tests/editor/KindToolsTestSupport.h"
#include "tests/editor/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QWidget>

namespace brevanto {

namespace {

// The widgets alive now; those whose deletion is pending are gone first.
QSet<QWidget*> LiveWidgets() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList all = QApplication::allWidgets();
    return QSet<QWidget*>(all.begin(), all.end());
}

// widget is window or one of its children.
bool IsPartOf(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

// The widgets, each with its class name, taken while they are alive: a widget
// a step made may be gone by the report.
using TNamedWidgets = QHash<QWidget*, std::string>;

void AddNamed(TNamedWidgets& named, const QSet<QWidget*>& widgets) {
    for (QWidget* w : widgets)
        named.insert(w, w->metaObject()->className());
}

// The class names of the widgets, for the report.
std::string WidgetClassNames(const TNamedWidgets& widgets) {
    std::string names;
    for (const std::string& name : widgets)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

// What one step made: the widgets that were not there before it, leaving out
// those of the window the step shows on purpose (the preview).
struct TWidgetsOfStep {
    std::string Step;
    TNamedWidgets Made;
};

class ModelWidgetCountTest : public CardPdfPrintTest {
protected:
    void SetUp() override {
        CardPdfPrintTest::SetUp();
        RegisterObjectKinds();
        // The main window's hidden canvas is the main window's, made before any
        // document is read.
        Main.HiddenCanvas();
    }

    // A document file of one page holding an object of each of the tools, each
    // with something of its own to show.
    QString WriteDocument(const std::vector<int>& tools, const QString& name) {
        auto card = MakeCard(TCardLayout::CertificatePortrait);
        int32_t top = 50;
        for (int tool : tools) {
            std::unique_ptr<TCardObject> obj = CreateObjectOfTool(tool);
            obj->SetBounds(TRect{50, top, 450, top + 60});
            obj->InsertText(QStringLiteral("Many happy returns"));
            obj->SetFieldValue(QStringLiteral("Smith"));
            obj->TakeBitmap(std::make_unique<TBitmap>(BitmapOf(Qt::red)));
            obj->LinkType = ltWebAddress;
            obj->LinkTarget = QStringLiteral("http://example.com/");
            TCardObject& placed = *obj;
            card->GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
            placed.Realign();
            top += 80;
        }
        const QString path = Dir.File(name);
        SaveCardFile(path, *card);
        return path;
    }

    static TBitmap BitmapOf(Qt::GlobalColor color) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        return TBitmap::FromImage(image);
    }

    // Every object of the card drawn in the mode on a page-sized picture.
    static void DrawObjects(TCard& card, TRenderMode mode) {
        QImage picture(QSize(900, 1200), QImage::Format_RGB32);
        picture.fill(Qt::white);
        TCanvas canvas(picture, ScreenPixelsPerInch());
        for (int32_t p = 0; p < card.Count(); ++p)
            for (int32_t n = 0; n < card.GetPage(p)->Count(); ++n) {
                TCardPanel& panel = *card.GetPage(p)->GetPanel(n);
                for (int32_t i = 0; i < panel.Count(); ++i)
                    panel.GetItem(i)->DrawTo(canvas, 0, 0, mode);
            }
    }

    // Reads the document at path and takes it through every step that leaves
    // it as it is; the widgets each step made, and those left once the
    // document is gone.
    std::vector<TWidgetsOfStep> RunSteps(const QString& path, TNamedWidgets& left) {
        std::vector<TWidgetsOfStep> steps;
        const QSet<QWidget*> before = LiveWidgets();
        std::unique_ptr<TCard> card;
        const auto step = [&steps](const char* name, const std::function<TNamedWidgets()>& run) {
            const QSet<QWidget*> start = LiveWidgets();
            TNamedWidgets made = run();
            AddNamed(made, LiveWidgets());
            for (QWidget* w : start)
                made.remove(w);
            steps.push_back({name, made});
        };
        step("read", [&] {
            TCardLoadOptions options;
            options.Windowless = true;
            card = LoadCardFile(path, options);
            return TNamedWidgets();
        });
        step("draw on the screen", [&] {
            DrawObjects(*card, TRenderMode::Screen);
            return TNamedWidgets();
        });
        step("draw for print", [&] {
            DrawObjects(*card, TRenderMode::Print);
            return TNamedWidgets();
        });
        step("draw for export", [&] {
            DrawObjects(*card, TRenderMode::Export);
            return TNamedWidgets();
        });
        step("print to PDF", [&] {
            Print(*card, Questions);
            EXPECT_TRUE(QFileInfo::exists(GreetingPdf()));
            return TNamedWidgets();
        });
        step("preview", [&] {
            // The preview window is the step's own; what else is alive while it
            // shows is counted.
            TPrintPreviewForm preview(*card, nullptr);
            preview.show();
            QApplication::processEvents();
            EXPECT_FALSE(preview.Picture().isNull());
            TNamedWidgets others;
            for (QWidget* w : LiveWidgets())
                if (!IsPartOf(w, &preview))
                    others.insert(w, w->metaObject()->className());
            return others;
        });
        step("export web pages", [&] {
            TWebPageGenerator generator;
            EXPECT_TRUE(generator.SetFolder(Dir.File(QStringLiteral("site"))));
            generator.GenerateSite(*card, 0);
            EXPECT_TRUE(QFileInfo::exists(Dir.File(QStringLiteral("site/index.htm"))));
            return TNamedWidgets();
        });
        step("save", [&] {
            TCardStoreOptions options;
            options.SavePreview = true;
            SaveCardFile(Dir.File(QStringLiteral("Saved.DTP")), *card, options);
            EXPECT_TRUE(QFileInfo::exists(Dir.File(QStringLiteral("Saved.DTP"))));
            return TNamedWidgets();
        });
        card.reset();
        left.clear();
        AddNamed(left, LiveWidgets().subtract(before));
        return steps;
    }
};

// Each kind alone: a kind whose data lives in the model makes no widget at any
// step; the report names the kind, the step and the widgets.
TEST_F(ModelWidgetCountTest, NoKindMakesAWidgetWhileItsDocumentIsReadDrawnPrintedExportedOrSaved) {
    for (const TKindTool& kind : KindTools) {
        SCOPED_TRACE(kind.Name);
        TNamedWidgets left;
        const std::vector<TWidgetsOfStep> steps =
            RunSteps(WriteDocument({kind.Tool}, QStringLiteral("Kind.DTP")), left);
        for (const TWidgetsOfStep& s : steps)
            EXPECT_TRUE(s.Made.isEmpty()) << kind.Name << ": " << s.Step << " made " << s.Made.size()
                                          << " widget(s): " << WidgetClassNames(s.Made);
        EXPECT_TRUE(left.isEmpty()) << kind.Name << " left " << WidgetClassNames(left);
    }
}

// All kinds in one document, as a user has them.
TEST_F(ModelWidgetCountTest, ADocumentOfEveryKindMakesNoWidget) {
    std::vector<int> tools;
    for (const TKindTool& kind : KindTools)
        tools.push_back(kind.Tool);
    TNamedWidgets left;
    const std::vector<TWidgetsOfStep> steps =
        RunSteps(WriteDocument(tools, QStringLiteral("Every.DTP")), left);
    ASSERT_EQ(steps.size(), 8u);
    for (const TWidgetsOfStep& s : steps)
        EXPECT_TRUE(s.Made.isEmpty()) << s.Step << " made " << s.Made.size()
                                      << " widget(s): " << WidgetClassNames(s.Made);
    EXPECT_TRUE(left.isEmpty()) << "left " << WidgetClassNames(left);
}

} // namespace

} // namespace brevanto
