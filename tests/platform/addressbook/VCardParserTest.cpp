/*
 * Checks ParseVCards and the readers of TVCard and TVCardProperty on two fixed cards, Card30 with
 * CRLF line ends and Card40 with LF, and on small inline texts for version 2.1, line ends, code
 * pages and damaged input. Each test parses bytes and compares what comes back: unfolded text,
 * undone escapes, structured components, types, preferences and group labels. The last test feeds
 * every truncation, allowing no more than two cards, and randomly changed bytes, checking only
 * that parsing, Components and Preference return.
 */
#include "platform/addressbook/VCardParser.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

// A version 3.0 card with CRLF line ends, folded lines and escapes.
const QByteArray Card30 = "BEGIN:VCARD\r\n"
                          "VERSION:3.0\r\n"
                          "N:Doe;John;Quincy;Dr.;Jr.\r\n"
                          "FN:Dr. John\r\n"
                          "  Quincy Doe\r\n"
                          "ORG:Acme\\, Inc.;Research\r\n"
                          "NOTE:line one\\nline two\\; with \\\\ backslash\r\n"
                          "ADR;TYPE=home,pref:;Apt 4;12 Elm St\\, Rear;Springfield;IL;62701;USA\r\n"
                          "TEL;TYPE=work;TYPE=fax:+1 555 0101\r\n"
                          "item1.EMAIL;type=INTERNET:john@example.com\r\n"
                          "item1.X-ABLabel:_$!<Other>!$_\r\n"
                          "END:VCARD\r\n";

// A version 4.0 card with LF line ends, a tab fold, quoted and caret-encoded
// parameters.
const QByteArray Card40 = "BEGIN:VCARD\n"
                          "VERSION:4.0\n"
                          "KIND:group\n"
                          "FN:Chess \n"
                          "\tClub\n"
                          "TEL;VALUE=uri;PREF=2;TYPE=\"voice,home\":tel:+1-555-0102\n"
                          "ADR;LABEL=\"12 Elm; Springfield: ^'Home^'\";TYPE=home:;;12 Elm;Springfield;;;\n"
                          "MEMBER:urn:uuid:03a0e51f-d1aa-4385-8a53-e29025acd8af\n"
                          "END:VCARD\n";

TEST(VCardParser, ReadsVersion30WithFoldsAndEscapes) {
    std::vector<TVCard> cards = ParseVCards(Card30);
    ASSERT_EQ(cards.size(), 1u);
    const TVCard& card = cards[0];
    EXPECT_EQ(card.Version(), "3.0");
    // Unfolding drops the line end and one leading space of "  Quincy Doe", leaving one space:
    // "Dr. John" + " Quincy Doe".
    EXPECT_EQ(card.Text("FN"), "Dr. John Quincy Doe");
    EXPECT_EQ(card.Text("note"), "line one\nline two; with \\ backslash");
    const TVCardProperty* org = card.Find("ORG");
    ASSERT_NE(org, nullptr);
    // The escaped comma stays in the component; only the unescaped semicolon splits ORG into two.
    EXPECT_EQ(org->Component(0), "Acme, Inc.");
    EXPECT_EQ(org->Component(1), "Research");
    const TVCardProperty* name = card.Find("N");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Component(0), "Doe");
    EXPECT_EQ(name->Component(1), "John");
    // N has five components, so asking for the tenth gives an empty string instead of failing.
    EXPECT_EQ(name->Component(9), "");
}

TEST(VCardParser, StructuredValuesKeepEscapedSeparators) {
    const std::vector<TVCard> cards = ParseVCards(Card30);
    const TVCardProperty* address = cards[0].Find("ADR");
    ASSERT_NE(address, nullptr);
    QList<QStringList> components = address->Components();
    // The value begins with an empty first component, giving seven; each component is itself a
    // list split at unescaped commas, and the escaped comma leaves "12 Elm St, Rear" as one item.
    ASSERT_EQ(components.size(), 7);
    EXPECT_EQ(components[2], QStringList{"12 Elm St, Rear"});
    EXPECT_EQ(address->Component(3), "Springfield");
    EXPECT_EQ(address->Component(6), "USA");
}

struct TAddressLineCase {
    const char* Value;
    const char* Line;
};

TEST(VCardParser, AddressLineKeepsBoxAndExtendedAddress) {
    // AddressLine is expected to join the first three components, box, extended address and
    // street, with ", " and drop the rest: empty or blank parts are skipped, comma items within
    // one part are joined the same way, and a value with none of the three gives "".
    const std::vector<TAddressLineCase> cases{
        {"PO Box 12;Apt 4;1 Main St;Springfield;IL;62701;USA", "PO Box 12, Apt 4, 1 Main St"},
        {"PO Box 12;;;Springfield;;;", "PO Box 12"},
        {";Suite 300;1 Main St;;;;", "Suite 300, 1 Main St"},
        {";;1 Main St;Springfield;;;", "1 Main St"},
        {"PO Box 12;; ;;;;", "PO Box 12"},
        {";Building B,Floor 2;1 Main St\\, Rear", "Building B, Floor 2, 1 Main St, Rear"},
        {";;;Springfield;IL;62701;USA", ""},
        {"", ""},
    };
    for (const TAddressLineCase& test : cases) {
        const std::vector<TVCard> cards =
            ParseVCards(QByteArray("BEGIN:VCARD\nADR:") + test.Value + "\nEND:VCARD\n");
        ASSERT_EQ(cards.size(), 1u) << test.Value;
        EXPECT_EQ(cards[0].Find("ADR")->AddressLine(), test.Line) << test.Value;
    }
}

TEST(VCardParser, TypeListsInBothStylesAndPreference) {
    const TVCard card = ParseVCards(Card30)[0];
    const TVCardProperty* address = card.Find("ADR");
    // TYPE=home,pref lists two types in one parameter while TEL repeats TYPE; both styles are
    // read, and types match whatever their case.
    EXPECT_TRUE(address->HasType("HOME"));
    // pref among the types gives preference 1; TEL has neither pref nor PREF and gets 101.
    EXPECT_EQ(address->Preference(), 1);
    const TVCardProperty* phone = card.Find("TEL");
    EXPECT_TRUE(phone->HasType("work"));
    EXPECT_TRUE(phone->HasType("fax"));
    EXPECT_FALSE(phone->HasType("home"));
    EXPECT_EQ(phone->Preference(), 101);
    // HasTypeOtherThan is true while a type outside the list remains, here fax; listing both, in
    // any case, makes it false.
    EXPECT_TRUE(phone->HasTypeOtherThan({"work"}));
    EXPECT_FALSE(phone->HasTypeOtherThan({"work", "FAX"}));
}

TEST(VCardParser, GroupsAndTheirLabels) {
    const TVCard card = ParseVCards(Card30)[0];
    const TVCardProperty* email = card.Find("EMAIL");
    ASSERT_NE(email, nullptr);
    // "item1.EMAIL" splits at the dot into group and name; GroupLabel returns the X-ABLabel value
    // of that group as it stands, and an unknown group gives "".
    EXPECT_EQ(email->Group, "item1");
    EXPECT_EQ(email->Name, "EMAIL");
    EXPECT_EQ(card.GroupLabel("item1"), "_$!<Other>!$_");
    EXPECT_EQ(card.GroupLabel("item2"), "");
}

TEST(VCardParser, ReadsVersion40WithQuotedParameters) {
    std::vector<TVCard> cards = ParseVCards(Card40);
    ASSERT_EQ(cards.size(), 1u);
    const TVCard& card = cards[0];
    EXPECT_EQ(card.Text("KIND"), "group");
    EXPECT_EQ(card.Text("FN"), "Chess Club");
    const TVCardProperty* phone = card.Find("TEL");
    // RawValue is everything after the first colon, so the colon of "tel:" stays in the value.
    EXPECT_EQ(phone->RawValue, "tel:+1-555-0102");
    EXPECT_EQ(phone->Preference(), 2);
    EXPECT_TRUE(phone->HasType("home"));
    const TVCardProperty* address = card.Find("ADR");
    // Inside quotes the semicolon and colon are no separators and each ^' becomes a double quote;
    // the quotes around TYPE="voice,home" are dropped before it splits into two types.
    EXPECT_EQ(address->ParameterValues("label"), QStringList{"12 Elm; Springfield: \"Home\""});
    EXPECT_EQ(address->Component(2), "12 Elm");
}

TEST(VCardParser, Version21QuotedPrintableAndBareTypes) {
    QByteArray card = "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                      "TEL;HOME;VOICE:555-0103\r\n"
                      "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ren=C3=A9e Lef=\r\n"
                      "=C3=A8vre\r\n"
                      "NOTE;QUOTED-PRINTABLE:a=3Db\r\n"
                      "END:VCARD\r\n";
    // The = ending the FN line is a soft break joining "Lef" and "=C3=A8vre" before the bytes are
    // read as UTF-8; bare HOME and VOICE count as types, and a bare QUOTED-PRINTABLE acts as the
    // encoding, so =3D becomes =.
    std::vector<TVCard> cards = ParseVCards(card);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].Text("FN"), QString::fromUtf8("Renée Lefèvre"));
    EXPECT_EQ(cards[0].Text("NOTE"), "a=b");
    EXPECT_TRUE(cards[0].Find("TEL")->HasType("home"));
    EXPECT_TRUE(cards[0].Find("TEL")->HasType("voice"));
}

TEST(VCardParser, ManyCardsLineEndsBomAndCodePage) {
    // The BOM is skipped before the first card, and a CRLF card followed by an LF card both count.
    QByteArray bytes = "\xEF\xBB\xBF" + Card30 + Card40;
    EXPECT_EQ(ParseVCards(bytes).size(), 2u);
    // A lone CR also ends a line.
    QByteArray crOnly = "BEGIN:VCARD\rFN:Solo\rEND:VCARD\r";
    ASSERT_EQ(ParseVCards(crOnly).size(), 1u);
    EXPECT_EQ(ParseVCards(crOnly)[0].Text("FN"), "Solo");
    // Not UTF-8: read as Windows-1252.
    QByteArray ansi = "BEGIN:VCARD\nFN:Andr\xE9 \x80\nEND:VCARD\n";
    EXPECT_EQ(ParseVCards(ansi)[0].Text("FN"), QString::fromUtf8("André €"));
}

struct TDamageCase {
    const char* Name;
    QByteArray Bytes;
    std::size_t Cards;
};

TEST(VCardParser, DamagedInputGivesWhatIsWhole) {
    // The cases expect only cards closed by END:VCARD: one left open at the end, or cut off by a
    // BEGIN inside it, is dropped; lines outside cards, lines without a colon or name and a fold
    // before any line are passed over; an unclosed quote, a trailing backslash or a cut
    // quoted-printable escape still leave a card.
    const std::vector<TDamageCase> cases{
        {"empty", "", 0},
        {"no cards", "hello\nworld", 0},
        {"properties outside a card", "FN:Stray\nBEGIN:VCARD\nFN:In\nEND:VCARD\nFN:After", 1},
        {"missing END at the end", "BEGIN:VCARD\nFN:Cut", 0},
        {"card begun inside another", "BEGIN:VCARD\nFN:Cut\nBEGIN:VCARD\nFN:Whole\nEND:VCARD\n", 1},
        {"END without BEGIN", "END:VCARD\nBEGIN:VCARD\nFN:A\nEND:VCARD\n", 1},
        {"lines without colon", "BEGIN:VCARD\nnonsense\n:no name\nFN:A\nEND:VCARD\n", 1},
        {"fold before any line", " folded\nBEGIN:VCARD\nEND:VCARD\n", 1},
        {"unclosed quote", "BEGIN:VCARD\nADR;LABEL=\"abc:;;x\nEND:VCARD\n", 1},
        {"escape at the end", "BEGIN:VCARD\nNOTE:abc\\\nEND:VCARD\n", 1},
        {"quoted-printable cut", "BEGIN:VCARD\nNOTE;ENCODING=QUOTED-PRINTABLE:=4\nEND:VCARD\n", 1},
        {"soft break at the end", "BEGIN:VCARD\nNOTE;QUOTED-PRINTABLE:abc=", 0},
    };
    for (const TDamageCase& test : cases)
        EXPECT_EQ(ParseVCards(test.Bytes).size(), test.Cards) << test.Name;
    // A backslash with nothing after it is kept as it is.
    EXPECT_EQ(ParseVCards("BEGIN:VCARD\nNOTE:abc\\\nEND:VCARD\n")[0].Text("NOTE"), "abc\\");
}

TEST(VCardParser, EveryTruncationAndRandomChangeParses) {
    const QByteArray whole = Card30 + Card40;
    // Each prefix, from empty to whole, is parsed; no more than the two cards may come back.
    for (qsizetype length = 0; length <= whole.size(); ++length)
        EXPECT_LE(ParseVCards(whole.left(length)).size(), 2u);
    // A fixed seed makes each run change the same bytes, so a failure can be repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = whole;
        // Four bytes per round are set to any value from 0 to 255, over 2000 rounds; nothing is
        // compared, the readers only have to return.
        for (int change = 0; change < 4; ++change)
            bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
        for (const TVCard& card : ParseVCards(bytes))
            for (const TVCardProperty& property : card.Properties) {
                (void)property.Components();
                (void)property.Preference();
            }
    }
}

} // namespace
