/*
 * Checks how vCards become address-book row values, using cards from a fixture file and from
 * inline text. It covers the full rows of two fixture cards, the object type by card kind, the
 * date forms a birthday accepts, how street columns are joined, and which of several properties
 * fills a column. Every value is turned to text with PropValueToString, so SetUp fixes the short
 * date format before any date is compared.
 */
#include "foundation/database/VCardRow.h"

#include "platform/addressbook/VCardParser.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

std::vector<TVCard> FixtureCards() {
    QFile file(QStringLiteral(DATABASE_TEST_DATA "/Contacts.vcf"));
    // A failed open is reported but the helper goes on, and the card count assertion in SetUp then
    // stops the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return ParseVCards(file.readAll());
}

// One text per column in VCardRow's order, so index i matches AddressColumns[i].
QStringList RowTexts(const TVCard& card) {
    QStringList texts;
    for (const TPropValue& value : VCardRow(card))
        texts.append(PropValueToString(value));
    return texts;
}

class VCardRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        FormatSettings().ShortDateFormat = "M/d/yyyy";
        Cards = FixtureCards();
        // The tests index Cards up to 3, so a fixture with another card count stops each test
        // here.
        ASSERT_EQ(Cards.size(), 5u);
    }
    std::vector<TVCard> Cards;
};

TEST_F(VCardRowTest, AFullVersion30CardFillsEveryColumn) {
    // Column 1 holds the object type as a number, 6 for this mail user. The texts follow
    // AddressColumns, so the loop can name any failing column.
    const QStringList expected{"[Binary - Size: 45 bytes]",
                               "6",
                               "John Doe",
                               "John",
                               "Doe",
                               "12 Elm St, Apt 4",
                               "Springfield",
                               "IL",
                               "62701",
                               "USA",
                               "+1 555 0100",
                               "+1 555 0103",
                               "+1 555 0102",
                               "john@example.com",
                               "http://john.example",
                               "Acme, Inc.",
                               "Chief Tinkerer",
                               "1 Industry Way",
                               "Metropolis",
                               "NY",
                               "10001",
                               "USA",
                               "+1 555 0101",
                               "+1 555 0104",
                               "http://acme.example",
                               "Jane Doe",
                               "4/15/1970",
                               "6/10/1995"};
    QStringList texts = RowTexts(Cards[0]);
    ASSERT_EQ(texts.size(), AddressColumnCount);
    for (int i = 0; i < AddressColumnCount; ++i)
        EXPECT_EQ(texts[i], expected[i]) << AddressColumns[i].Name;
}

TEST_F(VCardRowTest, AVersion40CardWithFewProperties) {
    QStringList texts = RowTexts(Cards[1]);
    // Starts with AddressColumnCount empty strings, so every column not set below must come out
    // empty.
    QStringList expected(AddressColumnCount);
    expected[0] = "[Binary - Size: 4 bytes] (64636261)";
    expected[1] = "6";
    expected[2] = "Mary Ann Smith";
    expected[10] = "+1-555-0198"; // a number without a type is the home number
    expected[12] = "+1-555-0199";
    expected[25] = "Tom Smith";
    expected[27] = "1/1/2000"; // a birthday without a year stays empty
    for (int i = 0; i < AddressColumnCount; ++i)
        EXPECT_EQ(texts[i], expected[i]) << AddressColumns[i].Name;
}

TEST_F(VCardRowTest, ObjectTypesByKind) {
    EXPECT_EQ(VCardObjectType(Cards[0]), MAPI_MAILUSER);
    EXPECT_EQ(VCardObjectType(Cards[1]), MAPI_MAILUSER);
    EXPECT_EQ(VCardObjectType(Cards[2]), MAPI_DISTLIST);
    EXPECT_EQ(VCardObjectType(Cards[3]), 0);
    // A distribution-list card shows 8 in its object type column.
    EXPECT_EQ(RowTexts(Cards[2])[1], "8");
    // A card marked as a group only by X-ADDRESSBOOKSERVER-KIND is a distribution list too.
    TVCard apple = ParseVCards("BEGIN:VCARD\nX-ADDRESSBOOKSERVER-KIND:group\nEND:VCARD\n")[0];
    EXPECT_EQ(VCardObjectType(apple), MAPI_DISTLIST);
}

struct TDateCase {
    const char* Value;
    QString Text;
};

TEST_F(VCardRowTest, DatesInTheirForms) {
    // Full dates in basic or extended form give the date, and any time, fraction or UTC offset is
    // dropped from the shown text. A date missing its year or day, an impossible day, a text
    // value, a date marked with X-APPLE-OMIT-YEAR, an hour of 25, an offset out of range or
    // garbage all give an empty text.
    const std::vector<TDateCase> cases{
        {"BDAY:1996-04-15", "4/15/1996"},
        {"BDAY:19960415", "4/15/1996"},
        {"BDAY:1996-04-15T10:30:00", "4/15/1996"},
        {"BDAY:19960415T103000.5", "4/15/1996"},
        {"BDAY:19960415T120000+0100", "4/15/1996"},
        {"BDAY:1996-04-15T12:00:00-05:00", "4/15/1996"},
        {"BDAY:--0415", ""},
        {"BDAY:1996-04", ""},
        {"BDAY:1996-02-30", ""},
        {"BDAY;VALUE=text:circa 1800", ""},
        {"BDAY;X-APPLE-OMIT-YEAR=1604:1604-04-15", ""},
        {"BDAY:19960415T250000", ""},
        {"BDAY:19960415T120000+9999", ""},
        {"BDAY:garbage", ""},
    };
    for (const TDateCase& test : cases) {
        TVCard card = ParseVCards(QByteArray("BEGIN:VCARD\n") + test.Value + "\nEND:VCARD\n")[0];
        EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_BIRTHDAY)), test.Text) << test.Value;
    }
}

TEST_F(VCardRowTest, StreetColumnsKeepBoxAndExtendedAddress) {
    TVCard card = ParseVCards("BEGIN:VCARD\n"
                              "ADR;TYPE=home:PO Box 12;Apt 4;1 Main St;Springfield;IL;62701;USA\n"
                              "ADR;TYPE=work:;Suite 300;1 Industry Way;Metropolis;NY;10001;USA\n"
                              "END:VCARD\n")[0];
    // The home street joins post office box, extended address and street with ", ". The work
    // address has an empty box, which is left out rather than giving a leading comma.
    EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_HOME_ADDRESS_STREET)), "PO Box 12, Apt 4, 1 Main St");
    EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_HOME_ADDRESS_CITY)), "Springfield");
    EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_BUSINESS_ADDRESS_STREET)),
              "Suite 300, 1 Industry Way");
}

TEST_F(VCardRowTest, PreferredAndFallbackProperties) {
    TVCard card = ParseVCards("BEGIN:VCARD\n"
                              "ADR:;;No Type St;Town;;;\n"
                              "TEL;TYPE=home,voice:1\n"
                              "TEL;PREF=1;TYPE=home:2\n"
                              "EMAIL:first@example.com\n"
                              "EMAIL;PREF=3:third@example.com\n"
                              "EMAIL;PREF=2:second@example.com\n"
                              "URL:http://untyped.example\n"
                              "X-EVOLUTION-SPOUSE:Sam\n"
                              "X-ANNIVERSARY:2001-02-03\n"
                              "END:VCARD\n")[0];
    // An ADR without a type fills the home columns only.
    EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_HOME_ADDRESS_STREET)), "No Type St");
    EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_BUSINESS_ADDRESS_STREET)), "");
    // The PREF=1 number wins over an earlier number of the same type.
    EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_HOME_TELEPHONE_NUMBER)), "2");
    // Among emails the lowest PREF value wins, and one without PREF loses to both.
    EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_EMAIL_ADDRESS)), "second@example.com");
    EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_PERSONAL_HOME_PAGE)), "http://untyped.example");
    // Vendor X- properties also fill the spouse and anniversary columns.
    EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_SPOUSE_NAME)), "Sam");
    EXPECT_EQ(PropValueToString(VCardPropValue(card, PR_WEDDING_ANNIVERSARY)), "2/3/2001");
}

} // namespace
