/*
 * Tests the headline's behaviour apart from its stored record: finding placeholders, substituting
 * their values into the shown lines, the spelling walk, copies, personalising through a dialog,
 * sizing, and the look taken from the defaults and from the wizard. ParsePlaceholders is checked
 * on its own. The other tests put a headline on a one-panel card shown through Main, where
 * AddHeadline parses its placeholders and refreshes its text before the test works on it.
 */
#include "carddoc/objects/Headline.h"

#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/SpellWalk.h"
#include "foundation/storage/ObjectFile.h"
#include "tests/carddoc/CardTestSupport.h"

#include <ostream>

#include <QString>

namespace {

QString Repeated(QChar c, int n) {
    return QString(n, c);
}

// The placeholders of a list as "P:name@position" (prompt) or "D:name@position".
QStringList Described(const std::vector<std::unique_ptr<TReplacementText>>& items) {
    // An item counts as a prompt when it is a TPersonalizedText and is written with D otherwise;
    // positions are 1-based.
    QStringList out;
    for (const auto& item : items) {
        const bool prompt = dynamic_cast<const TPersonalizedText*>(item.get()) != nullptr;
        out << QStringLiteral("%1:%2@%3").arg(prompt ? "P" : "D", item->GetName()).arg(item->Position());
    }
    return out;
}

struct TParseCase {
    const char* Name;
    QString Text;
    QStringList Expected;
};

void PrintTo(const TParseCase& c, std::ostream* os) {
    *os << c.Name;
}

class HeadlinePlaceholderTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(HeadlinePlaceholderTest, FindsThePlaceholdersOfTheText) {
    EXPECT_EQ(Described(ParsePlaceholders(GetParam().Text, nullptr)), GetParam().Expected);
}

// In "Dear [Name],\r\nsee <City>", '[' is the 6th character and '<' the 19th, with the line break
// counted as two characters. A line break or a missing closing bracket drops the placeholder.
// Inside a prompt only the field is found, and a '[' after an open '<' starts over, so "<a[b]>"
// gives the prompt b at 3. Names are cut to 255 characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, HeadlinePlaceholderTest,
    ::testing::Values(TParseCase{"PromptAndField", "Dear [Name],\r\nsee <City>", {"P:Name@6", "D:City@19"}},
                      TParseCase{"EmptyBrackets", "[]<>", {"P:@1", "D:@3"}},
                      TParseCase{"BrokenByALineBreak", "a <Ci\r\nty>", {}},
                      TParseCase{"Unclosed", "x <unclosed", {}},
                      TParseCase{"FieldInsideAPrompt", "[pre <F> post]", {"D:F@6"}},
                      TParseCase{"OpeningBracketRestarts", "<a[b]>", {"P:b@3"}},
                      TParseCase{"ClosingBracketsAlone", "a > b ] c", {}},
                      TParseCase{
                          "CutName", "[" + Repeated(u'n', 300) + "]", {"P:" + Repeated(u'n', 255) + "@1"}}),
    [](const auto& info) { return std::string(info.param.Name); });

class HeadlineObjectTest : public CardModelTest {
protected:
    // A headline of a one-panel card shown in a window.
    THeadlineObject& AddHeadline(const QString& text) {
        // Each call builds a fresh card, so FCard and Form belong to the latest headline.
        FCard = std::make_unique<TCard>(TCardLayout::Poster, 0);
        FCard->Add(std::make_unique<TCardPage>(TCardLayout::Poster));
        FCard->LayoutPages();
        Form = &Main.Show(FCard.get());
        auto obj = std::make_unique<THeadlineObject>(false, false);
        obj->SetText(text);
        // The panel takes ownership, so the raw pointer is taken before the move.
        THeadlineObject* headline = obj.get();
        FCard->GetPage(0)->GetPanel(0)->Add(std::move(obj));
        // Parsing follows the text and the refresh follows the parsing, so the shown lines use the
        // new placeholders.
        headline->ParseReplacements();
        headline->RefreshText();
        return *headline;
    }
    static void SetPrompt(THeadlineObject& h, int index, const QString& value) {
        // The index counts fields as well as prompts: in "Helo [Name], see <City> [B]" the prompt
        // [B] is index 2.
        h.Replacements().GetItem(index)->SetText(value);
    }

    std::unique_ptr<TCard> FCard;
    FakeCardForm* Form = nullptr;
};

struct TSubstitutionCase {
    const char* Name;
    QString Text;
    QStringList Values;
    QString Expected;
};

void PrintTo(const TSubstitutionCase& c, std::ostream* os) {
    *os << c.Name;
}

class HeadlineSubstitutionTest : public HeadlineObjectTest,
                                 public ::testing::WithParamInterface<TSubstitutionCase> {};

TEST_P(HeadlineSubstitutionTest, ShowsEachValueInItsPlaceholdersPlace) {
    THeadlineObject& h = AddHeadline(GetParam().Text);
    for (int i = 0; i < GetParam().Values.size(); ++i)
        SetPrompt(h, i, GetParam().Values[i]);
    EXPECT_EQ(h.SubstitutedText(), GetParam().Expected);
}

// An unbound field shows as typed, a prompt with no value vanishes, and a name cut to 255
// characters still removes the whole bracketed placeholder.
INSTANTIATE_TEST_SUITE_P(
    Texts, HeadlineSubstitutionTest,
    ::testing::Values(
        TSubstitutionCase{
            "LongerAndShorterValues", "[A] and [Bee]!", {"a long value", "z"}, "a long value and z!"},
        TSubstitutionCase{"UnboundFieldShowsAsTyped", "Hi <Name> [X]", {"", "y"}, "Hi <Name> y"},
        TSubstitutionCase{"PromptNotYetAsked", "[Q] end", {}, " end"},
        // The name is kept cut to 255 characters; the whole placeholder goes.
        TSubstitutionCase{"CutName", "[" + Repeated(u'n', 300) + "] end", {"V"}, "V end"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HeadlineObjectTest, ShownLinesAreTheSubstitutedTextSplitAtLineBreaks) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Dear [Name],\r\nsee you\r\n"));
    SetPrompt(h, 0, QStringLiteral("Ann"));
    h.RefreshText();
    // The trailing line break adds no empty last line.
    EXPECT_EQ(h.GetHeadlineText().Lines(), (QStringList{"Dear Ann,", "see you"}));
}

TEST_F(HeadlineObjectTest, TheSpellingWalkSkipsPlaceholders) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Hello <Name>, it's [Who]"));
    TSpellWalk walk;
    QStringList words;
    QString word;
    // SpellBegin gives the first word and SpellNextWord each next one, and an empty word ends the
    // walk. Placeholders are skipped, and the apostrophe splits "it's" into two words.
    h.SpellBegin(walk, word);
    while (!word.isEmpty()) {
        words << word;
        h.SpellNextWord(walk, word);
    }
    EXPECT_EQ(words, (QStringList{"Hello", "it", "s"}));
}

TEST_F(HeadlineObjectTest, PositionsFollowASpellingReplacement) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Helo [Name], see <City> [B]"));
    SetPrompt(h, 0, QStringLiteral("Ann"));
    SetPrompt(h, 2, QStringLiteral("Bob"));
    TSpellWalk walk;
    QString word;
    h.SpellBegin(walk, word);
    ASSERT_EQ(word, QStringLiteral("Helo"));
    // The extra letter before [Name] moves its position from 6 to 7, and the text and shown lines
    // change to match.
    h.SpellReplaceWord(walk, QStringLiteral("Hello"));
    EXPECT_EQ(h.Text(), QStringLiteral("Hello [Name], see <City> [B]"));
    EXPECT_EQ(h.Replacements().GetItem(0)->Position(), 7);
    EXPECT_EQ(h.GetHeadlineText().Lines(), QStringList{"Hello Ann, see <City> Bob"});
    // The walk goes on after the new word.
    h.SpellNextWord(walk, word);
    EXPECT_EQ(word, QStringLiteral("see"));
    h.SpellReplaceWord(walk, QStringLiteral("s"));
    EXPECT_EQ(h.GetHeadlineText().Lines(), QStringList{"Hello Ann, s <City> Bob"});
    // The replacement asked the shown form for a redraw.
    EXPECT_FALSE(Form->Invalidated.empty());
}

TEST_F(HeadlineObjectTest, ACopyKeepsThePlaceholdersWithTheirValuesAndTheLook) {
    THeadlineObject& h = AddHeadline(QStringLiteral("To [Name] at <City>"));
    SetPrompt(h, 0, QStringLiteral("Ann"));
    h.GetHeadlineText().SetBorderSize(4);
    h.SetTextDirection(tdDown);
    h.RefreshText();
    const std::unique_ptr<THeadlineObject> copy = CloneObjectAs(&h);
    ASSERT_EQ(copy->Replacements().Count(), 2);
    EXPECT_EQ(copy->Replacements().GetItem(0)->GetName(), QStringLiteral("Name"));
    EXPECT_EQ(copy->Replacements().GetItem(0)->GetText(), QStringLiteral("Ann"));
    // 14 is the '<' of <City> in "To [Name] at <City>".
    EXPECT_EQ(copy->Replacements().GetItem(1)->Position(), 14);
    EXPECT_EQ(copy->Text(), h.Text());
    EXPECT_EQ(copy->TextDirection(), tdDown);
    EXPECT_EQ(copy->GetHeadlineText().BorderSize(), 4);
    EXPECT_EQ(copy->GetHeadlineText().Lines(), QStringList{"To Ann at <City>"});
    // The copy's placeholders are its own.
    SetPrompt(*copy, 0, QStringLiteral("Bob"));
    EXPECT_EQ(h.Replacements().GetItem(0)->GetText(), QStringLiteral("Ann"));
}

TEST_F(HeadlineObjectTest, PersonalizeAsksEachPromptUntilOneIsCancelled) {
    struct TAnswers : TPersonalizeDialog {
        QStringList* Asked;
        explicit TAnswers(QStringList* asked) : Asked(asked) {}
        // Answers every prompt with "typed" except the second one asked, which it cancels.
        bool Ask(const QString& prompt, QString& value) override {
            Asked->append(prompt);
            if (Asked->size() == 2)
                return false;
            value = QStringLiteral("typed");
            return true;
        }
    };
    QStringList asked;
    // The factory captures asked by reference and is cleared right after the call, before asked
    // goes out of scope.
    SetPersonalizeDialogFactory([&asked](const QString&) { return std::make_unique<TAnswers>(&asked); });
    THeadlineObject& h = AddHeadline(QStringLiteral("[A] <F> [B] [C]"));
    // Only prompts are asked: A gets its value, B is cancelled and C is never asked. B and C
    // therefore show empty, and the line keeps their two spaces.
    EXPECT_FALSE(h.Personalize());
    SetPersonalizeDialogFactory({});
    EXPECT_EQ(asked,
              (QStringList{"Enter personalized text for \"A\":", "Enter personalized text for \"B\":"}));
    EXPECT_EQ(h.GetHeadlineText().Lines(), QStringList{"typed <F>  "});
}

TEST_F(HeadlineObjectTest, TheSizeFollowsTheTextAndTheEffects) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Wide headline text"));
    THeadlineStyle style;
    style.FontSize = 30;
    style.ApplyTo(h.GetHeadlineText());
    h.FitToLabel();
    const TRect plain = h.GetScreenRect();
    h.GetHeadlineText().SetBorderSize(5);
    h.Realign();
    const TRect bordered = h.GetScreenRect();
    // A border of 5 on each side adds 10 to both the width and the height.
    EXPECT_EQ(bordered.Width(), plain.Width() + 10);
    EXPECT_EQ(bordered.Height(), plain.Height() + 10);
    EXPECT_TRUE(h.IsAutoSized());
    // An empty line still fits the border.
    h.SetText(QString());
    h.RefreshText();
    h.Realign();
    // Even with no text, the width keeps room for both 5-wide border sides.
    EXPECT_GE(h.GetScreenRect().Width(), 10);
}

TEST_F(HeadlineObjectTest, DefaultsGiveTheLookAndABannerKeepsItPlain) {
    THeadlineDefaults& d = Main.ObjectDefaults.Headline;
    d.FontName = QStringLiteral("Times New Roman");
    d.FontSize = 30;
    d.GraduateStyle = gsVertical;
    d.BackgroundStyle = basGradient;
    d.ShadowDepth = 4;
    d.ShadowDirection = sdDownRight;
    d.TextDirection = tdUp;
    d.CenterHorizontally = true;
    // AddHeadline shows a card; CreateDefault then takes the look set in the defaults.
    AddHeadline(QString());
    auto made = THeadlineObject(false, false).CreateDefault();
    auto& h = dynamic_cast<THeadlineObject&>(*made);
    EXPECT_EQ(h.GetFont().Name(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(h.GetFont().Size(), 30);
    EXPECT_EQ(h.GetHeadlineText().CustomSettings().GraduateStyle(), gsVertical);
    EXPECT_EQ(h.GetHeadlineText().BackStyle(), basGradient);
    EXPECT_EQ(h.GetHeadlineText().CustomSettings().ShadowDepth(), 4);
    EXPECT_EQ(h.TextDirection(), tdUp);
    EXPECT_TRUE(h.CenterH);

    // With the shown card's Category set to 12, the new headline drops the gradient and the
    // background but keeps the shadow depth.
    FCard->Category = 12;
    auto banner = THeadlineObject(false, false).CreateDefault();
    auto& b = dynamic_cast<THeadlineObject&>(*banner);
    EXPECT_EQ(b.GetHeadlineText().CustomSettings().GraduateStyle(), gsNone);
    EXPECT_EQ(b.GetHeadlineText().BackStyle(), basTransparent);
    EXPECT_EQ(b.GetHeadlineText().CustomSettings().ShadowDepth(), 4);
}

TEST_F(HeadlineObjectTest, TheWizardsHeadlineTakesItsSettings) {
    // The shadow argument packs depth 2, colour 128 and kind 3 as depth << 16 | colour << 8 |
    // kind, and kind 3 is expected as sdDownLeft. The high byte 3 of the fifth argument comes back
    // as the border size, and the single prompt [You] gives one placeholder.
    auto h = THeadlineObject::CreateSimple(
        true, false, 4, false, uint16_t(3 << 8 | 9), QStringLiteral("Arial"), 24, clGreen, {fsBold},
        QStringLiteral("Hi [You]"), taLeftJustify, 2 << 16 | 128 << 8 | 3, true);
    const THeadlineText& label = h->GetHeadlineText();
    EXPECT_EQ(label.BackStyle(), basSolid);
    EXPECT_EQ(label.Color(), clNavy);
    EXPECT_EQ(label.BorderColor(), clRed);
    EXPECT_EQ(label.BorderSize(), 3);
    EXPECT_EQ(label.CustomSettings().ShadowDirection(), sdDownLeft);
    EXPECT_EQ(label.CustomSettings().ShadowColor(), TColor(128));
    EXPECT_EQ(label.CustomSettings().ShadowDepth(), 2);
    EXPECT_EQ(label.CustomSettings().HighlightDirection(), sdNone);
    EXPECT_TRUE(label.DeleteBlankLines());
    EXPECT_EQ(h->Replacements().Count(), 1);
    EXPECT_TRUE(h->CenterH);
}

} // namespace
