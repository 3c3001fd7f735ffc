#include "carddoc/objects/FieldObject.h"

#include "carddoc/ObjectDefaults.h"
#include "carddoc/SpellWalk.h"
#include "carddoc/objects/FieldEvaluationScope.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/expr/FieldFormula.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/TextFit.h"
#include "tests/carddoc/objects/KindTestSupport.h"
#include "tests/carddoc/objects/NestedFieldForm.h"
#include "tests/support/CaseName.h"

#include <ostream>

namespace {

class FieldObjectTest : public KindTest {
protected:
    TFieldObject& PlaceField(const QString& name, const QString& formula = QString(), uint8_t places = 0,
                             const QString& value = QString(), const TRect& bounds = TRect{0, 0, 200, 30}) {
        TFieldObject::TTextSettings text;
        text.FontName = QStringLiteral("Arial");
        text.FontSize = 12;
        text.DecimalPlaces = places;
        auto field = std::make_unique<TFieldObject>(false, false, 15, true, 0, text, false, formula, name);
        field->SetValue(value);
        return Place(std::move(field), bounds);
    }
};

struct TFormulaCase {
    const char* Name;
    QString A;
    QString B;
    QString Formula;
    uint8_t Places;
    QString Shown;
};
void PrintTo(const TFormulaCase& c, std::ostream* os) {
    *os << c.Name;
}

class FieldFormula : public FieldObjectTest, public ::testing::WithParamInterface<TFormulaCase> {};

// Fields A and B are filled in; C computes its formula over them.
TEST_P(FieldFormula, ShowsTheComputedValue) {
    const TFormulaCase& c = GetParam();
    PlaceField("A", QString(), 0, c.A);
    PlaceField("B", QString(), 0, c.B);
    TFieldObject& computed = PlaceField("C", c.Formula, c.Places);
    EXPECT_EQ(computed.Evaluate(), c.Shown);
    EXPECT_EQ(computed.Value(), c.Shown);
    EXPECT_FALSE(computed.Evaluating());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldFormula,
    ::testing::Values(TFormulaCase{"product", "2", "3", "{A} * {B}", 2, "6.00"},
                      TFormulaCase{"both empty", "", "", "{A} * {B}", 2, ""},
                      TFormulaCase{"one empty counts 0", "", "3", "{A} * {B}", 2, "0.00"},
                      TFormulaCase{"case and blanks in braces", "2", "3", "{ a } + { b }", 0, "5"},
                      TFormulaCase{"no reference shows nothing", "2", "3", "2 + 3", 0, ""},
                      TFormulaCase{"own reference counts 0", "2", "3", "{C} + 1", 0, "1"},
                      TFormulaCase{"adjacent references", "2", "3", "{A}{B}", 0, "23"},
                      TFormulaCase{"unknown field shows the formula", "2", "3", "{X} + {A}", 0, "{X} + {A}"},
                      TFormulaCase{"unknown after known", "2", "3", "{A} + {X}", 0, "2 + {X}"},
                      TFormulaCase{"letters in a value", "x", "3", "{A} + {B}", 0, "x + 3"},
                      TFormulaCase{"unclosed brace", "2", "3", "{A} + {B", 0, "2 + {B"},
                      // Several results and values that are not finite are errors, never a number.
                      TFormulaCase{"several results are an error", "2", "3", "1,5+{A}", 0, "1,5+2"},
                      TFormulaCase{"division by zero shows the formula", "2", "0", "{A} / {B}", 2, "2 / 0"},
                      TFormulaCase{"a result that is not finite is an error", "2", "3", "{A} * 1e308 * 1e308", 0, "2 * 1e308 * 1e308"},
                      TFormulaCase{"rounded", "2", "3", "{A} / {B}", 3, "0.667"},
                      // A reference stands for what its field shows, rounded half
                      // away from zero to the field's decimals (0 here).
                      TFormulaCase{"rounded inputs", "2.5", "1", "{A} * 2", 2, "6.00"},
                      TFormulaCase{"rounded negative inputs", "-2.5", "1", "{A} * 2", 2, "-6.00"},
                      TFormulaCase{"inputs rounded down", "2.4", "0.4", "{A} + {B}", 1, "2.0"},
                      // A value with a group separator is no number: shown and used as typed.
                      TFormulaCase{"group separator is no number", "1,500", "1", "{A} * {B}", 0, "1,500 * 1"}),
    [](const auto& info) { return CaseName(info.param.Name); });

// A cycle counts the reference back to the field being evaluated as 0.
TEST_F(FieldObjectTest, CycleCountsTheInnerReferenceAsZero) {
    TFieldObject& a = PlaceField("A", "{B} + 1");
    PlaceField("B", "{A} + 10");
    EXPECT_EQ(a.Evaluate(), "11");
    EXPECT_FALSE(a.Evaluating());
}

TEST_F(FieldObjectTest, ComputedFieldsReferToComputedFields) {
    PlaceField("A", QString(), 0, "4");
    PlaceField("B", "{A} * 2", 1);
    TFieldObject& c = PlaceField("C", "{B} + 1", 2);
    EXPECT_EQ(c.Evaluate(), "9.00");
}

// Down a chain each field counts with what the one before it shows: A shows 3,
// B's 0.75 shows 0.8, so C is 8.00, not 7.50.
TEST_F(FieldObjectTest, AChainOfFormulasUsesTheRoundedValueOfEachLink) {
    TFieldObject& a = PlaceField("A", QString(), 0, "2.5");
    TFieldObject& b = PlaceField("B", "{A} / 4", 1);
    TFieldObject& c = PlaceField("C", "{B} * 10", 2);
    EXPECT_EQ(c.Evaluate(), "8.00");
    EXPECT_EQ(b.Value(), "0.8");
    EXPECT_EQ(a.Value(), "2.5") << "the typed value stays as typed";
}

// What a fill-in field shows is rounded half away from zero, never to the even
// neighbour.
TEST_F(FieldObjectTest, ShownNumbersAreRoundedHalfAwayFromZero) {
    struct TCase {
        QString Typed;
        uint8_t Places;
        QString Shown;
    };
    TFieldObject& field = PlaceField("A");
    for (const TCase& c : {TCase{"2.5", 0, "3"}, TCase{"0.5", 0, "1"}, TCase{"3.5", 0, "4"},
                           TCase{"-2.5", 0, "-3"}, TCase{"0.125", 2, "0.13"}, TCase{"2.4999", 0, "2"},
                           TCase{" 7 ", 2, "7.00"}}) {
        SCOPED_TRACE(c.Typed.toStdString());
        field.SetValue(c.Typed);
        field.SetDecimalPlaces(c.Places);
        EXPECT_EQ(field.Evaluate(), c.Shown);
    }
}

// A fill-in field keeps the value as typed; only what it shows is rounded.
TEST_F(FieldObjectTest, FillInFieldKeepsTheTypedValue) {
    TFieldObject& field = PlaceField("A", QString(), 2, "7.129");
    EXPECT_EQ(field.Evaluate(), "7.13");
    EXPECT_EQ(field.Value(), "7.129");
    field.SetValue("7");
    EXPECT_EQ(field.Evaluate(), "7.00");
    field.SetValue("seven");
    EXPECT_EQ(field.Evaluate(), "seven");
    field.SetValue("");
    EXPECT_EQ(field.Evaluate(), "");
    EXPECT_TRUE(field.HasText());
    // A computed field refers to the value shown, not the typed one.
    field.SetValue("7.129");
    TFieldObject& total = PlaceField("T", "{A} * 1000", 0);
    EXPECT_EQ(total.Evaluate(), "7130");
    EXPECT_EQ(field.Value(), "7.129");
    EXPECT_FALSE(total.HasText());
}

TEST_F(FieldObjectTest, NewFormulaEmptiesEveryComputedValue) {
    FakeCardForm& form = Main.Show(&Card);
    PlaceField("A", QString(), 0, "2");
    TFieldObject& b = PlaceField("B", "{A} + 1");
    TFieldObject& c = PlaceField("C", "{A} + 2");
    b.Evaluate();
    c.Evaluate();
    ASSERT_EQ(c.Value(), "4");
    b.SetFormula("{A} + 5");
    EXPECT_EQ(b.Value(), "");
    EXPECT_EQ(c.Value(), "");
    EXPECT_EQ(form.Invalidated.size(), 2u);
    form.Invalidated.clear();
    b.SetFormula("{A} + 5");
    EXPECT_TRUE(form.Invalidated.empty());
    Card.SetForm(nullptr);
}

// A formula works over the fields of its own card, whichever card the active
// window shows and also when no window shows it (printing, previews of
// templates): a field of another card never stands in.
TEST_F(FieldObjectTest, FormulasWorkOverTheFieldsOfTheirOwnCard) {
    TCard shown{TCardLayout::CertificateLandscape, 0};
    Main.Show(&shown);
    TFieldObject::TTextSettings text;
    text.FontName = QStringLiteral("Arial");
    auto other = std::make_unique<TFieldObject>(false, false, 15, true, 0, text, false, QString(), "A");
    other->SetValue("100");
    shown.GetPage(0)->GetPanel(0)->AddObject(std::move(other));
    auto otherTotal = std::make_unique<TFieldObject>(false, false, 15, true, 0, text, false, "{A}", "T");
    TFieldObject& shownTotal = *otherTotal;
    shown.GetPage(0)->GetPanel(0)->AddObject(std::move(otherTotal));
    ASSERT_EQ(shownTotal.Evaluate(), "100");

    PlaceField("A", QString(), 0, "2");
    TFieldObject& total = PlaceField("T", "{A} * 2");
    EXPECT_EQ(total.Evaluate(), "4");
    // A new formula empties the computed values of its own card only.
    total.SetFormula("{A} * 3");
    EXPECT_EQ(shownTotal.Value(), "100");
    EXPECT_EQ(total.Evaluate(), "6");
    shown.SetForm(nullptr);
}

TEST_F(FieldObjectTest, NewFieldsAreNamedWithTheFirstFreeNumber) {
    Main.Show(&Card);
    PlaceField("Field 1");
    PlaceField("field 3");
    EXPECT_EQ(NewFieldName(&Card), "Field 2");
    const auto made = TFieldObject::MakeDefault();
    EXPECT_EQ(made->FieldName(), "Field 2");
    // A copy gets a name of its own.
    TFieldObject& original = PlaceField("Field 2", "{Field 1}", 3, "5");
    const auto copy = CloneObjectAs(&original);
    EXPECT_EQ(copy->FieldName(), "Field 4");
    EXPECT_EQ(copy->Formula(), "{Field 1}");
    EXPECT_EQ(copy->DecimalPlaces(), 3);
    EXPECT_EQ(copy->Value(), "5");
    EXPECT_EQ(GetFieldNames(&Card), (QStringList{"Field 1", "field 3", "Field 2"}));
    Card.SetForm(nullptr);
}

TEST_F(FieldObjectTest, NewFieldsTakeTheFieldDefaults) {
    TFieldDefaults& d = Main.ObjectDefaults.Field;
    d.FontName = "Times New Roman";
    d.FontSize = 20;
    d.FontStyle = TFontStyles{fsBold};
    d.DecimalPlaces = 4;
    d.Required = true;
    d.BorderSize = 2;
    d.Justification = TFieldObject::JustifyCenter;
    const auto field = TFieldObject::MakeDefault();
    EXPECT_EQ(field->Font().Name(), "Times New Roman");
    EXPECT_EQ(field->Font().Size(), 20);
    EXPECT_TRUE(field->Font().Style().Contains(fsBold));
    EXPECT_EQ(field->DecimalPlaces(), 4);
    EXPECT_TRUE(field->Required());
    EXPECT_EQ(field->BorderSize(), 2);
    EXPECT_EQ(field->Justification(), TFieldObject::JustifyCenter);
    EXPECT_TRUE(field->Formula().isEmpty());
    EXPECT_EQ(field->GetTypeName(), "Field");
    EXPECT_TRUE(field->IsFieldObject());
}

// The height fits one line: 2 x border + the font's pixel height + 8.
TEST_F(FieldObjectTest, HeightFollowsTheFont) {
    TFieldObject& field = PlaceField("A", QString(), 0, "", TRect{0, 0, 200, 200});
    field.SetBorderSize(2);
    field.Realign();
    const TRect r = field.GetScreenRect();
    EXPECT_NEAR(r.Height(), 2 * 2 + 16 + 8, 1);
    EXPECT_EQ(r.Width(), 192);
}

TEST_F(FieldObjectTest, TwoHandlesAtTheMiddleOfTheSides) {
    TFieldObject& field = PlaceField("A", QString(), 0, "", TRect{100, 100, 300, 130});
    const TRect r = field.GetScreenBounds();
    const int midY = (r.Top + r.Bottom) / 2;
    bool movesLeft = false;
    bool movesTop = true;
    EXPECT_EQ(field.GetHandleCursor(TPoint{r.Left, midY}, movesLeft, movesTop), crSizeWE);
    EXPECT_TRUE(movesLeft);
    EXPECT_FALSE(movesTop);
    EXPECT_EQ(field.GetHandleCursor(TPoint{r.Right, midY}, movesLeft, movesTop), crSizeWE);
    EXPECT_FALSE(movesLeft);
    EXPECT_EQ(field.GetHandleCursor(TPoint{r.Left, r.Top}, movesLeft, movesTop), crHand);
    field.SetLocked(true);
    EXPECT_EQ(field.GetHandleCursor(TPoint{r.Left, midY}, movesLeft, movesTop), crDefault);
}

// The text sits inside the border and margin; on paper the inset keeps its
// physical size (4 screen pixels at 600 pixels per inch are 25).
TEST_F(FieldObjectTest, TextInsetScalesWithTheResolution) {
    TFieldObject& field = PlaceField("A", QString(), 0, "8888", TRect{0, 0, 200, 40});
    for (int dpi : {96, 600}) {
        SCOPED_TRACE(dpi);
        const QImage image = DrawnPicture(field, dpi * 3, dpi, dpi, TRenderMode::Print);
        int left = image.width();
        int top = image.height();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
        const int inset = dpi * 4 / 96;
        EXPECT_GE(left, inset);
        EXPECT_LE(left, inset + inset / 2 + 2);
        EXPECT_GE(top, inset);
    }
}

TEST_F(FieldObjectTest, TextTooWideLosesItsEndUntilItFits) {
    TFieldObject& narrow = PlaceField("A", QString(), 0, "WWWWWWWWWWWWWWWWWWWW", TRect{0, 0, 60, 30});
    TFieldObject& wide = PlaceField("B", QString(), 0, "WWWWWWWWWWWWWWWWWWWW", TRect{0, 0, 1000, 30});
    const QImage n = DrawnPicture(narrow, 1100, 60, 96, TRenderMode::Print);
    const QImage w = DrawnPicture(wide, 1100, 60, 96, TRenderMode::Print);
    int rightmost = 0;
    for (int y = 0; y < n.height(); ++y)
        for (int x = 0; x < n.width(); ++x)
            if (qGray(n.pixel(x, y)) < 128)
                rightmost = std::max(rightmost, x);
    EXPECT_LE(rightmost, 58 - 4);
    EXPECT_GT(CountInk(w), CountInk(n));
}

// Without a border the field's area shows on the screen only: neither on paper
// nor on the print preview.
TEST_F(FieldObjectTest, AreaShowsOnTheScreenOnly) {
    TFieldObject& field = PlaceField("A", QString(), 0, "", TRect{0, 0, 100, 30});
    const TColor fuchsia = RGB(255, 0, 255);
    EXPECT_GT(CountPixels(DrawnPicture(field, 120, 40, 96), fuchsia), 0);
    EXPECT_EQ(CountPixels(DrawnPicture(field, 120, 40, 96, TRenderMode::Print), fuchsia), 0);
    QImage preview = WhitePicture(120, 40);
    {
        TCanvas canvas(preview, 96);
        canvas.SetPreviewCanvas(true);
        field.Draw(canvas, 0, 0, TRenderMode::Screen);
    }
    EXPECT_EQ(CountPixels(preview, fuchsia), 0);
}

TEST_F(FieldObjectTest, SpellingWalksAndReplacesTheTypedValue) {
    TFieldObject& field = PlaceField("A", QString(), 0, "helo wrld");
    TSpellWalk walk;
    QString word;
    field.SpellBegin(walk, word);
    EXPECT_EQ(word, "helo");
    field.SpellReplaceWord(walk, "hello");
    EXPECT_EQ(field.Value(), "hello wrld");
    field.SpellNextWord(walk, word);
    EXPECT_EQ(word, "wrld");
    field.SpellReplaceWord(walk, "world");
    EXPECT_EQ(field.Value(), "hello world");
    field.SpellNextWord(walk, word);
    EXPECT_TRUE(word.isEmpty());
}

} // namespace

namespace {

// Fields of a file are outside input: a chain of references deeper than the
// evaluation goes fails as an unknown reference does, and references that fan
// out are each worked out once.
TEST_F(FieldObjectTest, DeepAndFanningReferencesStayBounded) {
    PlaceField("F0", QString(), 0, "1");
    for (int i = 1; i <= 200; ++i)
        PlaceField(QStringLiteral("F%1").arg(i), QStringLiteral("{F%1} + 1").arg(i - 1));
    // The fields within reach add their ones to the text of the one beyond.
    TFieldObject& deep = PlaceField("Deep", "{F200}");
    EXPECT_TRUE(deep.Evaluate().startsWith("{F")) << deep.Value().toStdString();
    TFieldObject& shallow = PlaceField("Shallow", "{F30}");
    EXPECT_EQ(shallow.Evaluate(), "31");

    PlaceField("G0", QString(), 0, "1");
    for (int i = 1; i <= 60; ++i)
        PlaceField(QStringLiteral("G%1").arg(i), QStringLiteral("{G%1} + {G%1}").arg(i - 1));
    TFieldObject& doubled = PlaceField("Doubled", "{G40} / 1099511627776");
    EXPECT_EQ(doubled.Evaluate(), "1");
}

} // namespace

namespace {

class FieldTextBoundTest : public FieldObjectTest {
protected:
    void TearDown() override {
        SetTextFitProbe(nullptr);
        FieldObjectTest::TearDown();
    }

    // The fields of NestedReferenceForm(levels) on the card, the last one first.
    std::vector<TFieldObject*> PlaceNestedForm(int levels) {
        std::vector<TFieldObject*> fields;
        for (const TFieldSpec& spec : NestedReferenceForm(levels))
            fields.insert(fields.begin(), &Place(MakeSpecField(spec), TRect{0, 0, 300, 30}));
        return fields;
    }
};

class NestedReferences : public FieldTextBoundTest, public ::testing::WithParamInterface<int> {};

// Each level would show 85 times the text of the one before: what every field
// shows and keeps is cut to what a field holds as the text is built, and
// drawing it measures a few starts of those 255 characters, not one per
// character.
TEST_P(NestedReferences, ShowAtMostAFieldsTextAndDrawByMeasuringAFewTimes) {
    const std::vector<TFieldObject*> fields = PlaceNestedForm(GetParam());
    qsizetype measured = 0;
    int measurements = 0;
    SetTextFitProbe([&](qsizetype length) {
        measured += length;
        ++measurements;
    });
    for (TFieldObject* field : fields) {
        SCOPED_TRACE(field->FieldName().toStdString());
        EXPECT_EQ(field->Evaluate(), NestedFormLetters());
        EXPECT_EQ(field->Value(), NestedFormLetters());
        DrawnPicture(*field, 400, 40, 96, TRenderMode::Print);
    }
    // A search over 255 characters measures at most 1 + 8 starts of them.
    EXPECT_LE(measurements, int(fields.size()) * 9);
    EXPECT_LE(measured, qsizetype(fields.size()) * 9 * FieldTextLimit);
}

INSTANTIATE_TEST_SUITE_P(Levels, NestedReferences, ::testing::Values(2, 3, 5));

// Fields that refer to each other 85 times around a cycle stay bounded too: C
// counts A as 0 and cannot be computed, A shows three times C's text.
TEST_F(FieldTextBoundTest, ACycleOfManyReferencesStaysBounded) {
    TFieldObject& a = PlaceField("A", QStringLiteral("{C}").repeated(85));
    PlaceField("C", QStringLiteral("{A}").repeated(84) + "x");
    EXPECT_EQ(a.Evaluate(), (QString(84, u'0') + "x").repeated(3));
}

// A number whose text is longer than a field holds is not cut: a typed one
// shows as typed, a computed one cannot be shown and shows its formula.
TEST_F(FieldTextBoundTest, ANumberTooLongForAFieldIsNeverCut) {
    TFieldObject& typed = PlaceField("A", QString(), 10, "1e300");
    EXPECT_EQ(typed.Evaluate(), "1e300");
    TFieldObject& computed = PlaceField("C", "{A} * 1", 0);
    EXPECT_EQ(computed.Evaluate(), "1e300 * 1");
    TFieldObject& fits = PlaceField("D", "{A} / 1e290", 0);
    EXPECT_EQ(fits.Evaluate(), "10000000000");
}

// A formula that names fields the way a headline does shows itself, never an
// empty box; other formulas without references still show nothing.
TEST_F(FieldTextBoundTest, AFieldNamedTheHeadlineWayShowsTheFormula) {
    PlaceField("Price", QString(), 0, "3");
    EXPECT_EQ(PlaceField("C", "<Price>").Evaluate(), "<Price>");
    EXPECT_EQ(PlaceField("D", "<Price> * 2").Evaluate(), "<Price> * 2");
    EXPECT_EQ(PlaceField("E", "{Price} * <Qty>").Evaluate(), "3 * <Qty>");
    EXPECT_EQ(PlaceField("F", "2 < 3").Evaluate(), "");
}

// Within a scope a settled result serves every later evaluation; a result that
// depended on where its evaluation started (a cycle) is worked out again, so
// every field shows what it shows when evaluated alone.
TEST_F(FieldTextBoundTest, AScopeGivesEachFieldWhatItShowsAlone) {
    PlaceField("N", QString(), 0, "2");
    TFieldObject& a = PlaceField("A", "{B} + 1");
    TFieldObject& b = PlaceField("B", "{A} * 10 + 5");
    TFieldObject& c = PlaceField("C", "{N} * 3");
    TFieldObject& d = PlaceField("D", "{C} + {C}");
    // B counts A as 1 (A counting B as 0); A counts B as 5.
    const QStringList alone{b.Evaluate(), a.Evaluate(), d.Evaluate(), c.Evaluate()};
    EXPECT_EQ(alone, (QStringList{"15", "6", "12", "6"}));
    const TFieldEvaluationScope scope;
    EXPECT_EQ((QStringList{b.Evaluate(), a.Evaluate(), d.Evaluate(), c.Evaluate()}), alone);
    EXPECT_EQ((QStringList{a.Evaluate(), b.Evaluate(), c.Evaluate(), d.Evaluate()}),
              (QStringList{"6", "15", "6", "12"}));
}

} // namespace
