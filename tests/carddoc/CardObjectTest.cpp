/*
 * Checks the card object model: conversions between hundredths of an inch, screen pixels, twips
 * and device pixels; the minimum size, handles, cursors and update rectangles; snapping and
 * centring in a panel; the links from an object to its panel, page, card and window; and the
 * stored record across versions. CardObjectTest shows one bifold card in a fake main window for
 * each case, and its TearDown removes the window before the card. PlaceObject puts an object on
 * that card. RecordBytes and ReadRecord pass a record through a file in the test directory at a
 * chosen class version. Later groups walk text word by word for spelling, and check that a
 * properties editor opens only for the object kind it was installed for.
 */
#include "carddoc/Card.h"
#include "carddoc/CardPanel.h"
#include "carddoc/Hundredths.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/SpellWalk.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/Storage.h"
#include "platform/gdi/Canvas.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QImage>

namespace {

class CardObjectTest : public CardModelTest {
protected:
    // A card in a window, with one object on its first panel.
    TTestCardObject& PlaceObject(std::unique_ptr<TTestCardObject> obj, int panel = 0) {
        // The raw pointer is taken before the move, and the reference returned stays usable for as
        // long as the panel keeps the object.
        TTestCardObject* placed = obj.get();
        FCard->GetPage(0)->GetPanel(panel)->AddObject(std::move(obj));
        return *placed;
    }

    // The bytes a record of obj takes in a file.
    QByteArray RecordBytes(const TCardObject& obj) {
        const QString path = Dir.File(QStringLiteral("record.bin"));
        {
            // The storage lives in its own scope, so it is flushed and closed before the file is
            // read back.
            TStorage storage(path, fmCreate);
            obj.Store(storage);
            // Storing records the class version the record is written with, and the byte layouts
            // checked below belong to version 4.
            EXPECT_EQ(storage.GetClassVersion(QStringLiteral("TCardObject")), 4);
            storage.Flush();
        }
        return Dir.ReadFile(QStringLiteral("record.bin"));
    }

    // obj read from bytes as a record of the given version.
    void ReadRecord(TCardObject& obj, const QByteArray& bytes, uint16_t version) {
        const QString path = Dir.WriteFile(QStringLiteral("old.bin"), bytes);
        TStorage storage(path, fmOpenRead);
        // The version is set before Load so that the record is read in that version's layout. This
        // is also how cases bring in bounds below the minimum that SetBounds would keep.
        storage.SetClassVersion(QStringLiteral("TCardObject"), version);
        obj.Load(storage);
    }

    // Gives the first panel another size, the rest of its geometry kept.
    void SizeFirstPanel(TPoint size) {
        TCardPanel& panel = *FCard->GetPage(0)->GetPanel(0);
        // Copying the whole geometry and changing only Size leaves the panel's other values as
        // they were.
        TPanelGeometry geometry = panel.Geometry();
        geometry.Size = size;
        panel.SetGeometry(geometry);
    }

    void SetUp() override {
        CardModelTest::SetUp();
        FCard = std::make_unique<TCard>(TCardLayout::BifoldVertical, 0);
        // Showing the card adds its form to Main.Forms, and the window checks read that form as
        // Main.Forms.front().
        Main.Show(FCard.get());
    }
    void TearDown() override {
        // The forms are cleared before the card is freed, so no form is left holding the pointer
        // it was shown.
        Main.Forms.clear();
        FCard.reset();
        CardModelTest::TearDown();
    }

    std::unique_ptr<TCard> FCard;
};

// Each value is appended as its two bytes in host order, the way the record's rectangle is
// written; for example, Smallints({1, 2}) gives four bytes.
QByteArray Smallints(std::initializer_list<int16_t> values) {
    QByteArray bytes;
    for (int16_t v : values)
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return bytes;
}

TEST_F(CardObjectTest, ConversionsRoundAsMulDivAt96PixelsPerInch) {
    EXPECT_EQ(HundredthsToScreenX(500), 480);
    // The results are rounded to nearest as MulDiv does: 101 * 96 / 100 = 96.96 gives 97, 106 *
    // 100 / 96 = 110.4 gives 110, and 58 * 100 / 96 = 60.4 gives 60.
    EXPECT_EQ(HundredthsToScreenY(101), 97);
    EXPECT_EQ(ScreenToHundredthsX(106), 110);
    EXPECT_EQ(ScreenToHundredthsRect(TRect{10, 10, 106, 58}), (TRect{10, 10, 110, 60}));
    EXPECT_EQ(ScreenToTwipsX(96), 1440);
    // 2540 hundredths of a millimetre: Trunc(99.9998) = 99 hundredths of an inch.
    EXPECT_EQ(MetricToScreenX(2540), 95);
    QImage image(10, 10, QImage::Format_RGB32);
    TCanvas canvas(image, 300);
    // The device conversions use the canvas's 300 pixels per inch, so 150 device pixels are 150 *
    // 100 / 300 = 50 hundredths, and 300 device pixels are one inch, which is 1440 twips.
    EXPECT_EQ(HundredthsToDeviceX(canvas, 100), 300);
    EXPECT_EQ(DeviceToHundredthsPoint(canvas, TPoint{150, 75}), (TPoint{50, 25}));
    EXPECT_EQ(DeviceToTwipsY(canvas, 300), 1440);
}

TEST_F(CardObjectTest, NewObjectHasNoLinkAndTheCentringGiven) {
    TTestCardObject obj(true, false);
    EXPECT_TRUE(obj.CenterH);
    EXPECT_FALSE(obj.CenterV);
    EXPECT_EQ(obj.LinkType, ltNone);
    EXPECT_EQ(obj.Bounds(), TRect{});
}

// Only the line kind has ends to exchange.
TEST_F(CardObjectTest, AnObjectOfAnotherKindIsNoLineAndKeepsItsCorners) {
    TTestCardObject obj;
    obj.SetBounds(TRect{200, 200, 300, 350});
    EXPECT_FALSE(obj.IsLine());
    obj.SwapEnds();
    EXPECT_EQ(obj.Bounds(), (TRect{200, 200, 300, 350}));
}

TEST_F(CardObjectTest, SetBoundsKeepsTheMinimumSize) {
    struct Case {
        TRect Given, Expected;
    };
    // Right and bottom are pushed out to keep at least 26 hundredths from left and top, which are
    // kept. For example, {50, 40, 30, 100} has its right of 30 before its left of 50, so right
    // becomes 50 + 26 = 76, while the height of 60 stays.
    for (const Case& c :
         {Case{{10, 10, 20, 20}, {10, 10, 36, 36}}, Case{{50, 40, 30, 100}, {50, 40, 76, 100}},
          Case{{0, 0, 100, 5}, {0, 0, 100, 26}}, Case{{5, 5, 200, 300}, {5, 5, 200, 300}}}) {
        TTestCardObject obj;
        obj.SetBounds(c.Given);
        EXPECT_EQ(obj.Bounds(), c.Expected);
    }
}

TEST_F(CardObjectTest, AssignToCopiesRectangleAndCentringOnly) {
    TTestCardObject source(true, true);
    // Below the minimum size, as a stored record may hold it.
    ReadRecord(source, Smallints({1, 2, 3, 4}), 1);
    source.SetLocked(true);
    source.LinkType = ltEmail;
    source.SetSelected(ssOnly);
    TTestCardObject dest;
    dest.Assign(source);
    EXPECT_EQ(dest.Bounds(), source.Bounds());
    EXPECT_TRUE(dest.CenterH && dest.CenterV);
    EXPECT_FALSE(dest.Locked());
    EXPECT_EQ(dest.LinkType, ltNone);
    EXPECT_EQ(dest.Selected(), ssNotSelected);
}

TEST_F(CardObjectTest, HandleCursorsInTheirOrder) {
    TTestCardObject obj;
    // Screen rectangle (0, 0, 96, 48).
    obj.SetBounds({0, 0, 100, 50});
    struct Case {
        TPoint P;
        TCursor Cursor;
        bool MovesLeft, MovesTop;
    };
    // The handles are tried in this order: the left and right edges, then the top-left and
    // bottom-right corners, the top and bottom edges, and the top-right and bottom-left corners. A
    // handle answers from 5 pixels before its point to 4 after it, so (-5, -5) and (4, 4) hit the
    // top-left corner while (5, 5) falls on the body. The flags say whether the drag moves the
    // left or the top side, and a body hit clears both.
    const Case cases[] = {
        {{0, 24}, crSizeWE, true, false},   {{96, 24}, crSizeWE, false, false},
        {{0, 0}, crSizeNWSE, true, true},   {{96, 48}, crSizeNWSE, false, false},
        {{48, 0}, crSizeNS, false, true},   {{48, 48}, crSizeNS, false, false},
        {{96, 0}, crSizeNESW, false, true}, {{0, 48}, crSizeNESW, true, false},
        {{-5, -5}, crSizeNWSE, true, true}, {{4, 4}, crSizeNWSE, true, true},
        {{5, 5}, crHand, false, false},     {{30, 30}, crHand, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.P.X << "," << c.P.Y);
        // Both flags start true, so a case that expects false shows that the call wrote the flag.
        bool left = true, top = true;
        EXPECT_EQ(obj.GetHandleCursor(c.P, left, top), c.Cursor);
        EXPECT_EQ(left, c.MovesLeft);
        EXPECT_EQ(top, c.MovesTop);
    }
}

TEST_F(CardObjectTest, OverlappingHandlesOfATinyObjectTakeTheFirstInOrder) {
    TTestCardObject obj;
    // Screen rectangle (0, 0, 4, 4): every handle covers (2, 2).
    ReadRecord(obj, Smallints({0, 0, 4, 4}), 1);
    // The flags start opposite to the expected result, showing that the first handle in order, the
    // left edge, writes both of them.
    bool left = false, top = true;
    EXPECT_EQ(obj.GetHandleCursor(TPoint{2, 2}, left, top), crSizeWE);
    EXPECT_TRUE(left);
    EXPECT_FALSE(top);
}

TEST_F(CardObjectTest, LockedAndAutoSizedObjectsLeaveTheFlags) {
    struct Case {
        bool Locked, AutoSized;
        TCursor Cursor;
    };
    // A locked object gives the default cursor, and an auto-sized one gives the hand even on a
    // corner. In all three cases the flags stay true.
    for (const Case& c :
         {Case{true, false, crDefault}, Case{true, true, crDefault}, Case{false, true, crHand}}) {
        TTestCardObject obj;
        obj.SetBounds({0, 0, 100, 50});
        obj.SetLocked(c.Locked);
        obj.AutoSized = c.AutoSized;
        bool left = true, top = true;
        EXPECT_EQ(obj.GetHandleCursor(TPoint{0, 0}, left, top), c.Cursor);
        EXPECT_TRUE(left && top);
    }
}

TEST_F(CardObjectTest, UpdateRectLeavesRoomForHandlesWhileSelected) {
    TTestCardObject obj;
    obj.SetBounds({100, 100, 200, 200});
    // Unselected, the update rectangle is the screen rectangle (96, 96, 192, 192) grown by one
    // pixel on each side, and its right and bottom edges fall outside ContainsPoint.
    EXPECT_EQ(obj.GetUpdateRect(), (TRect{95, 95, 193, 193}));
    EXPECT_TRUE(obj.ContainsPoint(TPoint{95, 95}));
    EXPECT_FALSE(obj.ContainsPoint(TPoint{193, 100}));
    obj.SetSelected(ssOnly);
    // Once selected, the rectangle grows by 12 pixels on each side instead: 96 - 12 = 84 and 192 +
    // 12 = 204.
    EXPECT_EQ(obj.GetUpdateRect(), (TRect{84, 84, 204, 204}));
}

TEST_F(CardObjectTest, SnapToGridPutsTheCornerBeforeAGridPoint) {
    SetEditingAids({.SnapStep = 8});
    TTestCardObject& obj = PlaceObject(std::make_unique<TTestCardObject>());
    struct Case {
        int Left, Expected;
    };
    // With a step of 8, the corner goes to the nearest grid point less one: 13 is nearer 16 and
    // gives 15, 11 is nearer 8 and gives 7, 15 stays 15, and 0 gives -1. The width and height are
    // kept.
    for (const Case& c : {Case{13, 15}, Case{11, 7}, Case{15, 15}, Case{0, -1}}) {
        const TRect result = obj.AdjustBounds(TRect{c.Left, c.Left, c.Left + 50, c.Left + 20});
        EXPECT_EQ(result, (TRect{c.Expected, c.Expected, c.Expected + 50, c.Expected + 20})) << c.Left;
    }
    // A step of 0 turns snapping off.
    SetEditingAids({.SnapStep = 0});
    EXPECT_EQ(obj.AdjustBounds(TRect{13, 13, 20, 20}), (TRect{13, 13, 20, 20}));
}

TEST_F(CardObjectTest, CentringUsesThePanelSizeAndIsNotSnapped) {
    SetEditingAids({.SnapStep = 8});
    TTestCardObject& obj = PlaceObject(std::make_unique<TTestCardObject>(true, false));
    // The size is given in hundredths, so a width of 500 is 480 screen pixels.
    SizeFirstPanel(TPoint{500, 850});
    // Horizontally the rectangle is centred at (480 - 100) / 2 = 190 and not snapped. Vertically
    // it is only snapped, 13 going to 16 - 1 = 15, and the height of 20 is kept.
    const TRect result = obj.AdjustBounds(TRect{3, 13, 103, 33});
    EXPECT_EQ(result, (TRect{190, 15, 290, 35}));
}

// A card that no window shows still knows its objects' places: they are centred
// and snapped in their panels as on screen. An object in no panel is not moved.
TEST_F(CardObjectTest, ObjectOfACardWithoutWindowKnowsItsPlace) {
    TCard card(TCardLayout::BifoldVertical, 0);
    auto obj = std::make_unique<TTestCardObject>(true, true);
    TTestCardObject* placed = obj.get();
    TCardPanel* panel = card.GetPage(0)->GetPanel(1);
    panel->AddObject(std::move(obj));
    EXPECT_EQ(placed->GetPanel(), panel);
    EXPECT_EQ(placed->GetPage(), card.GetPage(0));
    EXPECT_EQ(placed->GetCard(), &card);
    EXPECT_EQ(placed->GetCardForm(), nullptr);
    EXPECT_EQ(placed->GetPageIndex(), 0);
    EXPECT_EQ(placed->GetPanelIndex(), 1);
    const TPoint size = panel->GetScreenSize();
    // The object is centred both ways: the 27-pixel square goes to (size - 27) / 2 in screen
    // units, written here as size + 13 - 40.
    const int32_t left = (size.X + 13 - 40) / 2;
    const int32_t top = (size.Y + 13 - 40) / 2;
    EXPECT_EQ(placed->AdjustBounds(TRect{13, 13, 40, 40}), (TRect{left, top, left + 27, top + 27}));

    TTestCardObject loose(true, true);
    SetEditingAids({.SnapStep = 8});
    // Even with both centring flags set and a snap step of 8, an object in no panel gets its
    // rectangle back unchanged, and its indexes are -1.
    EXPECT_EQ(loose.AdjustBounds(TRect{13, 13, 40, 40}), (TRect{13, 13, 40, 40}));
    EXPECT_EQ(loose.GetPanel(), nullptr);
    EXPECT_EQ(loose.GetPageIndex(), -1);
    EXPECT_EQ(loose.GetIndex(), -1);
}

// The tables keep the links: set when an object, panel or page goes in, cleared
// when it leaves, whichever way it leaves.
TEST_F(CardObjectTest, LinksFollowTheObjectInAndOutOfItsTables) {
    TCard first(TCardLayout::BifoldVertical, 0);
    TCard second(TCardLayout::BifoldVertical, 0);
    TCardPanel* from = first.GetPage(0)->GetPanel(0);
    TCardPanel* to = second.GetPage(0)->GetPanel(2);
    from->AddObject(std::make_unique<TTestCardObject>());
    TCardObject* moving = from->GetItem(0);
    // Extract hands ownership back and clears the object's panel link before the object joins the
    // other card.
    std::unique_ptr<TCardObject> taken = from->Extract(0);
    EXPECT_EQ(moving->GetPanel(), nullptr);
    to->AddObject(std::move(taken));
    EXPECT_EQ(moving->GetCard(), &second);
    EXPECT_EQ(moving->GetPanelIndex(), 2);

    // A page taken out of its card takes its panels and objects with it.
    std::unique_ptr<TCardPage> page = second.Extract(0);
    EXPECT_EQ(moving->GetPanel(), to);
    EXPECT_EQ(moving->GetPage(), page.get());
    // With its page outside any card, the object keeps its panel and page but has no card, and its
    // page index is -1.
    EXPECT_EQ(moving->GetCard(), nullptr);
    EXPECT_EQ(moving->GetPageIndex(), -1);
    second.Insert(0, std::move(page));
    EXPECT_EQ(moving->GetCard(), &second);

    // An object taken out leaves its panel; the one put in its place joins it.
    auto replacement = std::make_unique<TTestCardObject>();
    TCardObject* newcomer = replacement.get();
    std::unique_ptr<TCardObject> kept = to->Extract(0);
    to->Add(std::move(replacement));
    EXPECT_EQ(newcomer->GetPanel(), to);
    EXPECT_EQ(kept->GetPanel(), nullptr);
}

TEST_F(CardObjectTest, RealignAppliesThePlacementToTheRectangle) {
    TTestCardObject& obj = PlaceObject(std::make_unique<TTestCardObject>(true, true));
    SizeFirstPanel(TPoint{500, 500});
    obj.SetBounds({0, 0, 100, 100});
    // Realign works in screen units: the 96-pixel square is centred at (480 - 96) / 2 = 192, which
    // is 200 when stored back in hundredths.
    obj.Realign();
    EXPECT_EQ(obj.Bounds(), (TRect{200, 200, 300, 300}));
}

TEST_F(CardObjectTest, PlaceAndWindowComeThroughTheLinks) {
    TCard other(TCardLayout::TrifoldVertical, 0);
    // This second window is the form the object reports, while the first window stays the active
    // one.
    FakeCardForm& otherForm = Main.Show(&other);
    auto obj = std::make_unique<TTestCardObject>();
    TTestCardObject* placed = obj.get();
    // An object is added first, so the placed one gets index 1.
    other.GetPage(0)->GetPanel(4)->AddObject(std::make_unique<TTestCardObject>());
    other.GetPage(0)->GetPanel(4)->AddObject(std::move(obj));
    EXPECT_EQ(placed->GetCardForm(), &otherForm);
    EXPECT_EQ(placed->GetCard(), &other);
    EXPECT_EQ(placed->GetPage(), other.GetPage(0));
    EXPECT_EQ(placed->GetPanel(), other.GetPage(0)->GetPanel(4));
    EXPECT_EQ(placed->GetPageIndex(), 0);
    EXPECT_EQ(placed->GetPanelIndex(), 4);
    EXPECT_EQ(placed->GetIndex(), 1);
    // SpellShowWord goes to the object's page and shows its panel, and the bit for panel 4 is 1 <<
    // 4.
    placed->SpellShowWord();
    EXPECT_EQ(Main.PagesGoneTo, std::vector<int>{0});
    // The active window is the first one.
    EXPECT_EQ(Main.Forms.front()->ShownPanels, 1u << 4);
}

TEST_F(CardObjectTest, LockingRepaintsASelectedObject) {
    TTestCardObject& obj = PlaceObject(std::make_unique<TTestCardObject>());
    obj.SetLocked(true);
    obj.SetSelected(ssOnly);
    // Setting the lock to the value it already has repaints nothing, even while the object is
    // selected.
    obj.SetLocked(true);
    EXPECT_TRUE(Main.Forms.front()->Invalidated.empty());
    obj.SetLocked(false);
    // Changing the lock of a selected object invalidates that object once.
    EXPECT_EQ(Main.Forms.front()->Invalidated, std::vector<TCardObject*>{&obj});
    obj.SetSelected(ssNotSelected);
    // Once the object is unselected, changing its lock adds no repaint.
    obj.SetLocked(true);
    EXPECT_EQ(Main.Forms.front()->Invalidated.size(), 1u);
}

TEST_F(CardObjectTest, HandlesAreFilledOrHollowSquares) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(image);
    TTestCardObject obj;
    obj.SetBounds({20, 20, 60, 60}); // (19, 19) - (58, 58) on screen
    obj.SetSelected(ssOneOfSeveral);
    // With several objects selected, the handles are gray filled squares. The top-left one covers
    // 15 through 24, so pixel 25 is outside it, and (39, 20) lies on the top-edge handle.
    obj.DrawHandles(canvas, 1, 1);
    EXPECT_EQ(canvas.Pixels(20, 20), clGray);
    EXPECT_EQ(canvas.Pixels(15, 15), clGray);
    EXPECT_EQ(canvas.Pixels(24, 24), clGray);
    EXPECT_EQ(canvas.Pixels(25, 25), clWhite);
    EXPECT_EQ(canvas.Pixels(39, 20), clGray);

    image.fill(Qt::white);
    obj.SetLocked(true);
    obj.SetSelected(ssOnly);
    // A locked object that is the only one selected gets hollow squares.
    obj.DrawHandles(canvas, 1, 1);
    // Black merged with the inverse of white stays black on the frame; the inside is untouched.
    EXPECT_EQ(canvas.Pixels(15, 15), clBlack);
    EXPECT_EQ(canvas.Pixels(20, 20), clWhite);
}

TEST_F(CardObjectTest, RecordIsWrittenByteForByte) {
    TTestCardObject obj(true, false);
    obj.SetBounds({10, -20, 300, 32767});
    obj.SetLocked(true);
    obj.LinkType = ltPage;
    obj.LinkTarget = QStringLiteral("3");
    // After the four 16-bit rectangle values come one byte each for CenterH, CenterV and Locked,
    // then the link kind, the target's length, and the target's characters. 32767 is the largest
    // value a 16-bit field holds.
    const QByteArray expected = Smallints({10, -20, 300, 32767}) +
                                QByteArray::fromHex("01"
                                                    "00"
                                                    "01"
                                                    "08"
                                                    "01") +
                                "3";
    EXPECT_EQ(RecordBytes(obj), expected);
}

TEST_F(CardObjectTest, OlderRecordsReadWhatTheyHold) {
    // Every version holds these same four values, but only version 0 reads them as screen pixels
    // and converts them to hundredths: 106 becomes 110 and 58 becomes 60.
    const QByteArray rect = Smallints({10, 10, 106, 58});
    struct Case {
        uint16_t Version;
        QByteArray Bytes;
        TRect Bounds;
        bool CenterH, CenterV, Locked;
        TLinkType Link;
        QString Target;
    };
    // Each later version holds more fields: version 2 adds CenterH and CenterV, version 3 adds
    // Locked, and version 4 adds the link kind with a length byte and the target text.
    const Case cases[] = {
        {0, rect, {10, 10, 110, 60}, false, false, false, ltNone, {}},
        {1, rect, {10, 10, 106, 58}, false, false, false, ltNone, {}},
        {2, rect + QByteArray::fromHex("0100"), {10, 10, 106, 58}, true, false, false, ltNone, {}},
        {3, rect + QByteArray::fromHex("000101"), {10, 10, 106, 58}, false, true, true, ltNone, {}},
        {4,
         rect + QByteArray::fromHex("0000000103") + "a@b",
         {10, 10, 106, 58},
         false,
         false,
         false,
         ltEmail,
         QStringLiteral("a@b")},
        // A link kind this program does not know reads as none.
        {4, rect + QByteArray::fromHex("000000c800"), {10, 10, 106, 58}, false, false, false, ltNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Version);
        TTestCardObject obj(TStored::EmptyInstance{});
        ReadRecord(obj, c.Bytes, c.Version);
        EXPECT_EQ(obj.Bounds(), c.Bounds);
        EXPECT_EQ(obj.CenterH, c.CenterH);
        EXPECT_EQ(obj.CenterV, c.CenterV);
        EXPECT_EQ(obj.Locked(), c.Locked);
        EXPECT_EQ(obj.LinkType, c.Link);
        EXPECT_EQ(obj.LinkTarget, c.Target);
    }
}

TEST_F(CardObjectTest, RecordRoundTripsThroughAnObjectFile) {
    // The class is registered before its object file is written and read back as a
    // TTestCardObject.
    RegisterClass(TTestCardObject::Class());
    TTestCardObject obj(false, true);
    obj.SetBounds({1, 2, 300, 400});
    obj.LinkType = ltWebAddress;
    obj.LinkTarget = QStringLiteral("http://example.org/");
    const QString path = Dir.File(QStringLiteral("object.lcp"));
    SaveObjectFile(path, &obj);
    auto loaded = LoadObjectFileAs<TTestCardObject>(path);
    EXPECT_EQ(loaded->Bounds(), obj.Bounds());
    EXPECT_TRUE(loaded->CenterV);
    EXPECT_EQ(loaded->LinkType, ltWebAddress);
    EXPECT_EQ(loaded->LinkTarget, obj.LinkTarget);
}

// The words one walk over text yields, until its end.
QStringList SpellWords(const QString& text) {
    TSpellWalk walk;
    walk.Text = text;
    QStringList words;
    // ScanWord returns an empty string at the end of the text, which ends the loop, so no empty
    // word is listed.
    for (QString word = walk.ScanWord(); !word.isEmpty(); word = walk.ScanWord())
        words.append(word);
    return words;
}

TEST(SpellWalkTest, WordScanSkipsSeparatorsAndPlaceholders) {
    struct Case {
        QString Text;
        QStringList Words;
    };
    // Text inside <> and [] is skipped as a placeholder, and digits form words. Letters outside
    // ASCII belong to words, while the underscore, tab, braces, spaces and punctuation separate
    // them. A NUL character ends the walk, so "two" is not reached.
    const Case cases[] = {
        {"<First Name> Dear", {"Dear"}},
        {"abc[de]f", {"abc", "f"}},
        {"call 5551234 now", {"call", "5551234", "now"}},
        {"", {}},
        {" ,.;", {}},
        {QString::fromUtf8("café au_lait"), {QString::fromUtf8("café"), "au", "lait"}},
        {QStringLiteral("one") + QChar(0) + QStringLiteral("two"), {"one"}},
        {"tab\tand{brace}", {"tab", "and", "brace"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpellWords(c.Text), c.Words) << c.Text.toStdString();
}

TEST(SpellWalkTest, ScanStopsOnTheSeparatorAndReplaceMovesThePosition) {
    TSpellWalk walk;
    walk.Text = QStringLiteral("teh cat");
    EXPECT_EQ(walk.ScanWord(), "teh");
    // Pos stops on the space after the word, not past it.
    EXPECT_EQ(walk.Pos, 3);
    EXPECT_EQ(walk.WordStart, 0);
    EXPECT_EQ(walk.WordLength, 3);
    walk.ReplaceWord(QStringLiteral("these"));
    EXPECT_EQ(walk.Text, "these cat");
    // ReplaceWord sets Pos to WordStart plus the new word's length, 0 + 5, so scanning resumes at
    // the separator that followed the old word.
    EXPECT_EQ(walk.Pos, 5);
    EXPECT_EQ(walk.ScanWord(), "cat");
    EXPECT_EQ(walk.WordStart, 6);
    TTestCardObject obj;
    // SpellEnd leaves the walk's text null, not just empty.
    obj.SpellEnd(walk);
    EXPECT_TRUE(walk.Text.isNull());
    walk.Clear();
    EXPECT_EQ(walk.Pos, 0);
    EXPECT_EQ(walk.WordLength, 0);
}

} // namespace

namespace {

// The properties dialog installed for a kind opens for objects of that kind only.
TEST(PropertiesEditorsTest, TheEditorOfTheObjectsOwnKindOpens) {
    TTestCardObject plain;
    TTestFieldObject field;
    EXPECT_FALSE(EditObjectProperties(plain)) << "no editor installed";

    int fieldEdits = 0;
    SetPropertiesEditorOf<TTestFieldObject>([&fieldEdits](TTestFieldObject&) {
        ++fieldEdits;
        return true;
    });
    // Editors are looked up by the object's own type, so an editor installed for TTestFieldObject
    // does not open for a TTestCardObject.
    EXPECT_FALSE(EditObjectProperties(plain)) << "a derived kind's editor is not its base's";
    // EditObjectProperties returns what the editor returns, which is true here, and the editor
    // runs once.
    EXPECT_TRUE(EditObjectProperties(field));
    EXPECT_EQ(fieldEdits, 1);

    // Removal uses the same typeid key, after which the field has no editor again.
    RemovePropertiesEditor(typeid(TTestFieldObject));
    EXPECT_FALSE(EditObjectProperties(field));
}

} // namespace
