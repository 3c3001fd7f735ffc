// The editor's commands with every real kind of page object: the object
// clipboard across documents, the command states of a selected object, the
// spelling walk, dictation, scanning, web export, print preview and printing.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/controls/FocusTextControl.h"
#include "carddoc/controls/TableGrid.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/GridObject.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/Picture.h"
#include "carddoc/objects/RichTextObject.h"
#include "editor/app/Main.h"
#include "editor/app/ObjectKinds.h"
#include "editor/commands/CommandState.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ObjectClipboard.h"
#include "editor/document/ToolMode.h"
#include "editor/print/PrintPreview.h"
#include "editor/tools/SpeechCommands.h"
#include "editor/tools/ToolLibraries.h"
#include "editor/tools/ToolsCommands.h"
#include "editor/web/WebGen.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"
#include "tests/carddoc/objects/ObjectRecordTestSupport.h"
#include "tests/editor/KindToolsTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/PrintTestSupport.h"
#include "tests/editor/ToolsTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace brevanto {

namespace {

// An object of the tool's kind as the add tool makes it, with something of its
// own to keep: text, a picture, a cell, a value.
std::unique_ptr<TCardObject> MakeKind(int tool, const TRect& bounds, const QString& text) {
    // The object comes from the same factory the add tool uses; the casts below give each kind
    // something that a copy, a save or a print must carry over. Kinds with no matching branch,
    // such as a rectangle or a bar code, keep their defaults.
    std::unique_ptr<TCardObject> obj = CreateObjectOfTool(tool);
    obj->SetBounds(bounds);
    if (auto* headline = dynamic_cast<THeadlineObject*>(obj.get())) {
        headline->SetText(text);
        // The text is parsed for replacements before it is refreshed. The clipboard test relies on
        // this: "Dear <Name> of the headline" must end up with exactly one replacement.
        headline->ParseReplacements();
        headline->RefreshText();
    } else if (auto* frame = dynamic_cast<TRichTextObject*>(obj.get())) {
        frame->InsertText(text);
    } else if (auto* picture = dynamic_cast<TPictureObject*>(obj.get())) {
        // A picture ignores the text and gets a small 8 by 8 bitmap, so that its stored record
        // holds real image data.
        picture->SetGraphic(std::make_unique<TBitmap>(BmpOf(8, 8, 0x0000FF)));
    } else if (auto* grid = dynamic_cast<TGridObject*>(obj.get())) {
        // The grid's content is edited as a copy and set back whole, with only cell (0, 0) holding
        // the text.
        TGridContent cells = grid->Content();
        cells.SetCell(0, 0, text);
        grid->SetContent(cells);
    } else if (auto* field = dynamic_cast<TFieldObject*>(obj.get())) {
        field->SetValue(text);
    }
    return obj;
}

// The object's record as an object file of its own holds it.
QByteArray StoredBytes(const TCardObject& obj, const QString& fileName) {
    // The object is written to a file of its own and read back as bytes, so two objects can be
    // compared record for record. A file that cannot be opened gives an empty array.
    SaveObjectFile(fileName, &obj);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The application becomes idle once: the command update runs.
void LetIdleUpdateRun() {
    // Pending events are handled first. The nested loop is then quit by a zero-delay timer, so it
    // runs exactly one pass and the idle command update gets its turn before the test reads the
    // actions.
    QApplication::processEvents();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Some pixel of the rectangle of the picture is not white.
bool InkWithin(const QImage& picture, const TRect& r) {
    // The rectangle is clipped to the image, with Right and Bottom exclusive. A pixel counts as
    // ink when any channel is under 200. For example, (210, 190, 255) is ink because its green is
    // 190, while (220, 220, 220) is white.
    for (int y = std::max(0, r.Top); y < std::min(picture.height(), r.Bottom); ++y)
        for (int x = std::max(0, r.Left); x < std::min(picture.width(), r.Right); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200)
                return true;
        }
    return false;
}

// The smallest rectangle within area holding every pixel of picture that is
// not white.
QRect InkBounds(const QImage& picture, const QRect& area) {
    // The result starts as a null QRect, and uniting a null rect with a 1 by 1 rect gives that
    // rect. With no ink the result stays null, which the callers check with isEmpty.
    QRect ink;
    const QRect within = area.intersected(picture.rect());
    // QRect bottom() and right() are inclusive, hence <= here, unlike the exclusive bounds in
    // InkWithin.
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb c = picture.pixel(x, y);
            if (qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// The fixture replaces the speller, scanner and speech factories with fakes, so the editor's tool
// commands run against fakes the tests can configure and inspect.
class EditorTogetherTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        RegisterObjectKinds();
        // Each speller the editor creates forwards to the fixture's one Speller, so the words set
        // up in a test and the words asked are seen in one place.
        ToolLibraries().CreateSpeller = [this](QWidget*, const QString&, const QString&) {
            return std::unique_ptr<TSpeller>(new TForwardingSpeller(Speller));
        };
        ToolLibraries().CreateScanner = [this] {
            return std::unique_ptr<TImageScanner>(new TForwardingScanner(Scanner));
        };
        // The created kit is handed to the editor, and only a raw pointer is kept in Kit. Kit
        // stays null until the editor asks for a speech kit.
        ToolLibraries().CreateSpeech = [this]() -> std::unique_ptr<TChantSR> {
            auto kit = std::make_unique<TFakeSpeechKit>();
            Kit = kit.get();
            return kit;
        };
    }
    void TearDown() override {
        // Every card is marked unmodified before the form is destroyed, so closing finds nothing
        // unsaved. The factories are restored only after the form is gone.
        if (Form) {
            for (TCardForm* w : Form->CardFormList())
                w->Card()->SetModified(false);
        }
        Form.reset();
        ResetToolLibraries();
        MainFormTest::TearDown();
    }

    // The object goes into panel 0 of the current page, which takes ownership, so the returned
    // pointer stays valid while the window lives. Realign runs after the object is added to the
    // panel. The result is null when the object is not a TKind.
    template <typename TKind = TCardObject>
    TKind* Put(TCardForm& window, int tool, const TRect& bounds, const QString& text = QString()) {
        std::unique_ptr<TCardObject> obj = MakeKind(tool, bounds, text);
        TCardObject* added = obj.get();
        window.CurrentCardPage()->GetPanel(0)->AddObject(std::move(obj));
        added->Realign();
        return dynamic_cast<TKind*>(added);
    }

    TFakeSpeller Speller;
    TFakeScanner Scanner;
    TFakeSpeechKit* Kit = nullptr;
};

// ---- The object clipboard ----

TEST_F(EditorTogetherTest, EveryKindIsPastedIntoAnotherDocumentAndSavedAsItWas) {
    // Each kind gets a 40-high object 60 apart, and its text names the kind. For example, the
    // first kind lies at 0..40, the second at 60..100, and the text frame's text reads "Dear
    // <Name> of the text frame".
    TMainForm& form = Start();
    TCardForm& source = AddWindow(TCardLayout::CertificatePortrait);
    // The group's corner lies at the panel's corner, so that the pasted objects
    // stand where the copied ones stood.
    std::vector<TCardObject*> originals;
    int32_t top = 0;
    for (const TKindTool& kind : KindTools) {
        originals.push_back(Put(source, kind.Tool, TRect{0, top, 200, top + 40},
                                QStringLiteral("Dear <Name> of the %1").arg(QString::fromLatin1(kind.Name))));
        ASSERT_NE(originals.back(), nullptr) << kind.Name;
        top += 60;
    }
    for (TCardObject* obj : originals)
        source.Select(obj);
    // Every object is selected, so one copy holds every kind, and the count must equal the number
    // of kinds.
    form.ObjectClipboard().Copy(source);
    ASSERT_EQ(form.ObjectClipboard().Count(), int32_t(std::size(KindTools)));

    TCardForm& target = AddWindow(TCardLayout::CertificatePortrait);
    // Pasting into a second document must mark it modified. The document is then saved and
    // reopened through the form, which must report no messages.
    form.ObjectClipboard().Paste(target);
    EXPECT_TRUE(target.Card()->Modified());
    const QString path = Dir.File(QStringLiteral("Pasted.DTP"));
    SaveObjectFile(path, target.Card());
    TCard* reopened = form.OpenDocument(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();

    const TCardPanel& panel = *reopened->GetPage(0)->GetPanel(0);
    ASSERT_EQ(panel.Count(), int32_t(originals.size()));
    // Objects are compared by index, so the paste and the reload must keep the copied order. Each
    // must match its original's class, bounds, stored bytes and display text.
    for (size_t k = 0; k < originals.size(); ++k) {
        SCOPED_TRACE(KindTools[k].Name);
        const TCardObject& read = *panel.GetItem(int32_t(k));
        EXPECT_EQ(read.ClassName(), originals[k]->ClassName());
        EXPECT_EQ(read.Bounds(), originals[k]->Bounds());
        EXPECT_EQ(StoredBytes(read, Dir.File(QStringLiteral("read.obj"))),
                  StoredBytes(*originals[k], Dir.File(QStringLiteral("original.obj"))));
        EXPECT_EQ(read.DisplayText(), originals[k]->DisplayText());
    }
    // The first two items are the headline and the text frame in KindTools order. The headline
    // keeps "<Name>" in its raw text together with one parsed replacement.
    const auto* headline = dynamic_cast<const THeadlineObject*>(panel.GetItem(0));
    ASSERT_NE(headline, nullptr);
    ASSERT_EQ(headline->Replacements().Count(), 1);
    EXPECT_EQ(headline->Text(), QStringLiteral("Dear <Name> of the headline"));
    EXPECT_EQ(panel.GetItem(1)->DisplayText(), QStringLiteral("Dear <Name> of the text frame"));
}

// ---- Command states ----

TEST_F(EditorTogetherTest, OneSelectedObjectOfEachKindEnablesTheObjectCommands) {
    // Each kind gets a fresh form, and each round ends as TearDown does, with cards unmodified and
    // the form reset.
    for (const TKindTool& kind : KindTools) {
        SCOPED_TRACE(kind.Name);
        TMainForm& form = Start();
        TCardForm& window = AddWindow();
        QApplication::processEvents();
        // An object below, so that the selected one can go down but not up.
        Put(window, tmRectangle, TRect{300, 300, 400, 400});
        TCardObject* obj = Put(window, kind.Tool, TRect{100, 100, 250, 160}, QStringLiteral("Words"));
        ASSERT_NE(obj, nullptr);
        window.Select(obj);
        LetIdleUpdateRun();
        for (TCommand command :
             {TCommand::ACut, TCommand::ACopy, TCommand::ADelete, TCommand::AProperties, TCommand::ALocked,
              TCommand::ACenterHorizontally, TCommand::ACenterVertically, TCommand::AWebLinkProps,
              TCommand::ASendToBack, TCommand::ADownOneLevel}) {
            ASSERT_NE(form.Action(command), nullptr) << CommandName(command);
            EXPECT_TRUE(form.Action(command)->isEnabled()) << CommandName(command);
        }
        for (TCommand command : {TCommand::ABringToFront, TCommand::AUpOneLevel})
            EXPECT_FALSE(form.Action(command)->isEnabled()) << CommandName(command);
        EXPECT_FALSE(form.Action(TCommand::ALocked)->isChecked());

        // Locked, the object keeps its commands and the check mark shows.
        form.Action(TCommand::ALocked)->trigger();
        LetIdleUpdateRun();
        EXPECT_TRUE(obj->Locked());
        EXPECT_TRUE(form.Action(TCommand::ALocked)->isChecked());
        EXPECT_TRUE(form.Action(TCommand::AProperties)->isEnabled());
        for (TCardForm* w : form.CardFormList())
            w->Card()->SetModified(false);
        Form.reset();
    }
}

// ---- Tools ----

TEST_F(EditorTogetherTest, SpellingWalksTheRealTextKindsAndReplacesInEach) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    auto* headline =
        Put<THeadlineObject>(window, tmHeadline, TRect{10, 10, 300, 60}, QStringLiteral("Helo there"));
    auto* frame = Put<TRichTextObject>(window, tmText, TRect{10, 100, 300, 200}, QStringLiteral("the wrld"));
    auto* grid = Put<TGridObject>(window, tmGrid, TRect{10, 220, 300, 300}, QStringLiteral("Brevantoo"));
    auto* field = Put<TFieldObject>(window, tmField, TRect{10, 320, 300, 350}, QStringLiteral("xyzzy"));
    ASSERT_TRUE(headline && frame && grid && field);
    // The card is marked unmodified first, so the final check shows that the spelling walk itself
    // marked the change.
    window.Card()->SetModified(false);
    // "the" and "there" are known and so never asked about. Each other word has an answer with its
    // replacement, and Asked must list the words in panel order: headline, frame, grid cell,
    // field.
    Speller.Known = {QStringLiteral("the"), QStringLiteral("there")};
    Speller.Answers = {{QStringLiteral("Helo"), {20, QStringLiteral("Hello")}},
                       {QStringLiteral("wrld"), {20, QStringLiteral("world")}},
                       {QStringLiteral("Brevantoo"), {20, QStringLiteral("Brevanto")}},
                       {QStringLiteral("xyzzy"), {20, QStringLiteral("fizzy")}}};

    form.Tools()->ASpelling->trigger();

    EXPECT_EQ(Speller.Asked, (QStringList{"Helo", "wrld", "Brevantoo", "xyzzy"}));
    EXPECT_EQ(headline->Text(), QStringLiteral("Hello there"));
    EXPECT_EQ(frame->DisplayText(), QStringLiteral("the world"));
    EXPECT_EQ(grid->Content().Cell(0, 0), QStringLiteral("Brevanto"));
    EXPECT_EQ(field->Value(), QStringLiteral("fizzy"));
    EXPECT_TRUE(window.Card()->Modified());
}

TEST_F(EditorTogetherTest, DictatedTextLandsInTheSelectedTextFrame) {
    TMainForm& form = Start();
    // The speech settings are marked initialized before the start/stop command is used.
    form.Settings().SpeechInitialized = true;
    TCardForm& window = AddWindow();
    auto* frame = Put<TRichTextObject>(window, tmText, TRect{10, 10, 300, 200}, QStringLiteral("Dear "));
    ASSERT_NE(frame, nullptr);
    window.Select(frame);
    // The dictation command follows the selection once the program is idle.
    LetIdleUpdateRun();
    form.Tools()->Speech()->ASpeechStartStop->trigger();
    ASSERT_NE(Kit, nullptr);
    // The card is marked unmodified only after dictation starts, so the check below counts only
    // the dictated word.
    window.Card()->SetModified(false);

    Kit->Say(QStringLiteral("friend"));

    // Only the start is compared, since the frame may hold more after the dictated word.
    EXPECT_TRUE(frame->DisplayText().value_or(QString()).startsWith(QStringLiteral("Dear friend")))
        << frame->DisplayText().value_or(QString()).toStdString();
    EXPECT_TRUE(window.Card()->Modified());
}

TEST_F(EditorTogetherTest, AScannedPictureIsSavedAndReadBackUnchanged) {
    TMainForm& form = Start();
    TCardForm& window = AddWindow();
    // A red 120 by 80 image with a line whose colour changes with x. For example, x = 60 puts
    // qRgb(0, 120, 195) at y = 60 * 80 / 120 = 40, so a pixel moved or changed by the round trip
    // shows.
    Scanner.Image = QImage(120, 80, QImage::Format_RGB32);
    Scanner.Image.fill(Qt::red);
    for (int x = 0; x < 120; ++x)
        Scanner.Image.setPixel(x, x * 80 / 120, qRgb(0, x * 2, 255 - x));

    form.Tools()->AAcquire->trigger();

    // The scanned picture must land as the only object on the form's current panel. Its bitmap
    // must equal the scanned image once both are in RGB32.
    TCardPanel* panel = window.CurrentCardPage()->GetPanel(form.CurrentPanel());
    ASSERT_EQ(panel->Count(), 1);
    auto* picture = dynamic_cast<TPictureObject*>(panel->GetItem(0));
    ASSERT_NE(picture, nullptr);
    const auto* bitmap = dynamic_cast<const TBitmap*>(picture->Graphic());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->ToImage().convertToFormat(QImage::Format_RGB32), Scanner.Image);
    const QString path = Dir.File(QStringLiteral("Scanned.DTP"));
    SaveObjectFile(path, window.Card());
    TCard* reopened = form.OpenDocument(path);
    ASSERT_NE(reopened, nullptr);

    // The picture is looked up by the same page and panel indices in the reopened card. Its
    // record's bytes must match the original's.
    const auto* read = dynamic_cast<const TPictureObject*>(
        reopened->GetPage(window.CurrentPage())->GetPanel(form.CurrentPanel())->GetItem(0));
    ASSERT_NE(read, nullptr);
    const auto* readBitmap = dynamic_cast<const TBitmap*>(read->Graphic());
    ASSERT_NE(readBitmap, nullptr);
    EXPECT_EQ(readBitmap->ToImage().convertToFormat(QImage::Format_RGB32), Scanner.Image);
    EXPECT_EQ(StoredBytes(*read, Dir.File(QStringLiteral("read.obj"))),
              StoredBytes(*picture, Dir.File(QStringLiteral("scanned.obj"))));
}

// ---- Web export, preview and printing ----

class EditorTogetherPrintTest : public CardPdfPrintTest {
protected:
    void SetUp() override {
        CardPdfPrintTest::SetUp();
        RegisterObjectKinds();
    }

    // Objects go onto panel 0 of page 0 of a card with no window. A reference is returned because
    // the panel owns the object.
    TCardObject& Put(TCard& card, int tool, const TRect& bounds, const QString& text = QString()) {
        std::unique_ptr<TCardObject> obj = MakeKind(tool, bounds, text);
        TCardObject& added = *obj;
        card.GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
        added.Realign();
        return added;
    }
};

TEST_F(EditorTogetherPrintTest, WebExportAndPreviewShowEveryKindWhereItStands) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    // Without objects the picture is white.
    const QImage blankPanel = TWebPageGenerator::RenderPanel(*card->GetPage(0)->GetPanel(0));
    EXPECT_FALSE(InkWithin(blankPanel, TRect{0, 0, blankPanel.width(), blankPanel.height()}));
    std::vector<TCardObject*> objects = {
        &Put(*card, tmHeadline, TRect{50, 50, 500, 150}, QStringLiteral("Happy Birthday")),
        &Put(*card, tmText, TRect{50, 200, 500, 300}, QStringLiteral("Many happy returns of the day")),
        &Put(*card, tmPicture, TRect{50, 350, 250, 450}), &Put(*card, tmRectangle, TRect{300, 350, 500, 450}),
        &Put(*card, tmBarCode, TRect{50, 500, 500, 600})};
    // Each object gets its own numbered link, so the "<area " count and each href can be matched
    // to one object.
    for (size_t k = 0; k < objects.size(); ++k) {
        objects[k]->LinkType = ltWebAddress;
        objects[k]->LinkTarget = QStringLiteral("http://example.com/%1").arg(k);
    }

    TWebPageGenerator generator;
    const QString site = Dir.File(QStringLiteral("site"));
    ASSERT_TRUE(generator.SetFolder(site));
    // Page 0 is exported. The test reads back Image1.jpg and index.htm from the chosen folder.
    generator.GenerateSite(*card, 0);
    const QImage picture(QDir(site).filePath(QStringLiteral("Image1.jpg")));
    ASSERT_FALSE(picture.isNull());
    QFile home(QDir(site).filePath(QStringLiteral("index.htm")));
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(home.readAll());
    EXPECT_EQ(html.count(QStringLiteral("<area ")), qsizetype(objects.size()));
    for (size_t k = 0; k < objects.size(); ++k) {
        SCOPED_TRACE(objects[k]->GetTypeName().toStdString());
        // One pixel per hundredth of an inch.
        EXPECT_TRUE(InkWithin(picture, objects[k]->Bounds()));
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"http://example.com/%1\"").arg(k)));
    }

    // The preview draws the same objects on its paper.
    TPrintPreviewForm preview(*card, nullptr);
    preview.show();
    QApplication::processEvents();
    const QImage& shown = preview.Picture();
    ASSERT_FALSE(shown.isNull());
    // The preview draws a quarter of the screen's size from the panel's place
    // in the paper's frame.
    const TRect frame = preview.SideFrame(0);
    const TCardPanel& panel = *card->GetPage(0)->GetPanel(0);
    // A position in hundredths of an inch, taken from the panel's origin, becomes screen pixels
    // and is then quartered. For example, at 96 pixels per inch with origin 0, h = 50 gives
    // MulDiv(50, 96, 100) = 48, and 48 / 4 = 12.
    const auto at = [&](int32_t origin, int32_t h) {
        return (MulDiv(origin, ScreenPixelsPerInch(), 100) + MulDiv(h, ScreenPixelsPerInch(), 100)) / 4;
    };
    for (TCardObject* obj : objects) {
        SCOPED_TRACE(obj->GetTypeName().toStdString());
        const TRect b = obj->Bounds();
        const TPoint o = panel.Position();
        // Adding 1 steps one pixel in from the side frame's corner before the scaled bounds are
        // applied.
        EXPECT_TRUE(
            InkWithin(shown, TRect{frame.Left + 1 + at(o.X, b.Left), frame.Top + 1 + at(o.Y, b.Top),
                                   frame.Left + 1 + at(o.X, b.Right), frame.Top + 1 + at(o.Y, b.Bottom)}));
    }
}

// The web pages' pictures are drawn as on paper: a field's dotted area, which
// the screen shows, is not in them, and a bar code whose data its symbology
// refuses leaves its page out with the reason, as printing it fails, instead of
// the screen's red cross.
TEST_F(EditorTogetherPrintTest, TheWebPicturesAreDrawnAsOnPaper) {
    auto card = MakeCard(TCardLayout::CertificatePortrait, 2);
    TCardObject& field = Put(*card, tmField, TRect{50, 50, 500, 100});
    // With no border, any ink the field makes on screen comes only from its area marking.
    ASSERT_EQ(dynamic_cast<TFieldObject&>(field).BorderSize(), 0);
    QImage screen(QSize(1000, 1000), QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        TCanvas canvas(screen, ScreenPixelsPerInch());
        field.Draw(canvas, 0, 0, TRenderMode::Screen);
    }
    ASSERT_TRUE(InkWithin(screen, field.GetScreenRect())) << "the screen shows the field's area";
    EXPECT_FALSE(InkWithin(TWebPageGenerator::RenderPanel(*card->GetPage(0)->GetPanel(0)), field.Bounds()));

    auto barCode = CreateObjectOfTool(tmBarCode);
    auto& refused = dynamic_cast<TBarCodeObject&>(*barCode);
    // UPC-A is given letters, which its symbology refuses, on the second page.
    refused.SetSymbology(bcUPC_A);
    refused.SetData(QStringLiteral("ABC"));
    refused.SetBounds(TRect{50, 50, 400, 250});
    card->GetPage(1)->GetPanel(0)->AddObject(std::move(barCode));
    TWebPageGenerator generator;
    const QString site = Dir.File(QStringLiteral("site"));
    ASSERT_TRUE(generator.SetFolder(site));

    // Only the first page is written. The report names page 2, counted from one, with the bar
    // code's reason, and no second picture file exists.
    const TWebSiteReport report = generator.GenerateSite(*card, 0);

    EXPECT_EQ(report.PagesWritten, 1);
    ASSERT_EQ(report.LeftOut.size(), 1u);
    EXPECT_EQ(report.LeftOut[0].Page, 2);
    EXPECT_TRUE(report.LeftOut[0].Reason.startsWith(QStringLiteral("The bar code \"ABC\" cannot be printed: ")))
        << report.LeftOut[0].Reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(site).filePath(QStringLiteral("Image2.jpg"))));
}

// The ink of each object in the web picture stands where the printed page has
// it, to a few pixels at the picture's resolution: the text of a frame, a
// headline, a grid's cells, a field's value, a rectangle's border.
TEST_F(EditorTogetherPrintTest, TheWebPictureShowsEachObjectWhereThePaperHasIt) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    // Five kinds are stacked 100 apart at 60 high, each with its kind's name as text.
    const TKindTool kinds[] = {{"headline", tmHeadline}, {"text frame", tmText}, {"rectangle", tmRectangle},
                               {"grid", tmGrid},         {"field", tmField}};
    std::vector<TCardObject*> objects;
    int32_t top = 20;
    for (const TKindTool& kind : kinds) {
        objects.push_back(&Put(*card, kind.Tool, TRect{20, top, 600, top + 60},
                               QStringLiteral("Printed %1").arg(QString::fromLatin1(kind.Name))));
        top += 100;
    }
    const QImage picture = TWebPageGenerator::RenderPanel(*card->GetPage(0)->GetPanel(0));
    Print(*card, Questions);
    // The PDF page is rendered at the web picture's resolution, so with the panel at (0, 0) both
    // images use the same coordinates.
    const QImage paper = RenderPdfPage(GreetingPdf(), WebPicturePixelsPerInch);
    ASSERT_FALSE(paper.isNull());
    ASSERT_EQ(card->GetPage(0)->GetPanel(0)->Position(), TPoint(0, 0));

    for (size_t k = 0; k < objects.size(); ++k) {
        SCOPED_TRACE(kinds[k].Name);
        const TRect b = objects[k]->Bounds();
        // A 10-pixel margin catches ink drawn slightly outside the bounds. For example, bounds
        // {20, 20, 600, 80} give QRect(10, 10, 600, 80).
        const QRect around(b.Left - 10, b.Top - 10, b.Right - b.Left + 20, b.Bottom - b.Top + 20);
        const QRect web = InkBounds(picture, around);
        const QRect printed = InkBounds(paper, around);
        ASSERT_FALSE(web.isEmpty());
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_NEAR(web.top(), printed.top(), 2);
        EXPECT_NEAR(web.bottom(), printed.bottom(), 2);
        // A centred headline starts where its glyphs' widths at each resolution
        // put it.
        EXPECT_NEAR(web.left(), printed.left(), 4);
    }
}

TEST_F(EditorTogetherPrintTest, PrintingEveryKindToPdfKeepsTheirTexts) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    int32_t top = 20;
    for (const TKindTool& kind : KindTools) {
        // The spaces are removed from each kind's name, so "text frame" gives "Printed textframe".
        // Wrapping in the grid's narrow cells then breaks only at the space, and simplified()
        // turns that break back into one space.
        const QString text = QStringLiteral("Printed %1").arg(QString::fromLatin1(kind.Name).remove(u' '));
        Put(*card, kind.Tool, TRect{20, top, 600, top + 60}, text);
        top += 80;
    }

    Print(*card, Questions);

    // The grid's narrow cells wrap their text.
    const QString text = PdfText(GreetingPdf()).simplified();
    // Only four kinds are checked for their printed text, though every kind was printed.
    for (const char* name : {"headline", "textframe", "grid", "field"})
        EXPECT_TRUE(text.contains(QStringLiteral("Printed %1").arg(QString::fromLatin1(name))))
            << name << " in:\n"
            << text.toStdString();
}

} // namespace

} // namespace brevanto
