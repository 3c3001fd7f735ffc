/*
 * Checks that the fixture's vCard file, vCard folder, UTF-8 dBASE and CSV writers produce files
 * that read back as AddressList(). Each test writes into a TempDir, reads the bytes back with the
 * product's own readers, and compares one text rendering against another. vCards go through
 * VCardRow and are lined up with AddressFieldNames, so every form is compared field by field in
 * the same order.
 */
#include "foundation/database/VCardRow.h"
#include "platform/addressbook/VCardParser.h"
#include "platform/db/core/CodePages.h"
#include "tests/editor/AddressListFixture.h"
#include "tests/platform/db/dbase/DbfTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QDir>

// The forms of the address list that no merge test reads yet hold the list as
// the programs that write them do.

namespace brevanto {

namespace {

// The address fields of a card, as the address book's table takes them.
QStringList CardAddress(const TVCard& card) {
    // The row holds one value per AddressColumns entry. Each fixture field is looked up there by
    // name, so the values come out in AddressFieldNames order whatever order the columns have.
    const auto row = VCardRow(card);
    QStringList values;
    for (const QString& name : AddressFieldNames()) {
        const auto column = std::find_if(AddressColumns.begin(), AddressColumns.end(),
                                         [&](const TAddressColumn& c) { return name == QLatin1String(c.Name); });
        values.append(PropValueToString(row[size_t(column - AddressColumns.begin())]));
    }
    return values;
}

// The addresses as a test's message shows them, one a line.
std::string Text(const QList<QStringList>& addresses) {
    // Compared as one string, a mismatch shows in gtest's message as one readable line per
    // address, with the fields split by " | ".
    QStringList lines;
    for (const QStringList& values : addresses)
        lines.append(values.join(QStringLiteral(" | ")));
    return lines.join(u'\n').toStdString();
}

QList<QStringList> ListValues(const std::vector<TAddress>& list) {
    QList<QStringList> values;
    for (const TAddress& address : list)
        values.append(address.Values());
    return values;
}

QList<QStringList> CardAddresses(const std::vector<TVCard>& cards) {
    QList<QStringList> values;
    for (const TVCard& card : cards)
        values.append(CardAddress(card));
    return values;
}

// The file's cards are compared unsorted, so they must come in the list's order.
TEST(AddressListFixture, TheVCardFileHoldsEveryPersonInOrder) {
    TempDir dir;
    const std::vector<TVCard> cards = ParseVCards(FileBytes(WriteVCardFile(dir.Path())));
    EXPECT_EQ(Text(CardAddresses(cards)), Text(ListValues(AddressList())));
}

TEST(AddressListFixture, TheVCardFolderHoldsACardPerPerson) {
    TempDir dir;
    const QDir folder(WriteVCardFolder(dir.Path()));
    QList<QStringList> found;
    // entryList gives the files in its own order, not the list's, so both sides are sorted before
    // they are compared. ASSERT_EQ ends the test at the first file that holds anything but one
    // card, and names that file.
    for (const QString& name : folder.entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
        const std::vector<TVCard> cards = ParseVCards(FileBytes(folder.filePath(name)));
        ASSERT_EQ(cards.size(), 1u) << name.toStdString();
        found.append(CardAddress(cards.front()));
    }
    QList<QStringList> expected = ListValues(AddressList());
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Text(found), Text(expected));
}

// A dBASE table whose driver names no code page and whose text is UTF-8 reads
// as the list.
TEST(AddressListFixture, TheUtf8DBaseWithoutACodePageReadsAsTheList) {
    TempDir dir;
    const QString file = WriteUtf8DBaseAddresses(dir.Path());
    // Byte 29 of a dBASE header is the language driver byte, and zero there names no code page.
    EXPECT_EQ(FileBytes(file)[29], '\0');
    QList<QStringList> read;
    for (const TRecord& record : ReadAll(file)) {
        QStringList values;
        for (const TFieldValue& value : record.Values)
            values.append(value.AsText());
        read.append(values);
    }
    EXPECT_EQ(Text(read), Text(ListValues(AddressList())));
}

// Start is the exact bytes the file must begin with, byte order mark included, and LineEnd is the
// sequence counted.
struct TCsvCase {
    TAddressListForm Form;
    QByteArray Start;
    QByteArray LineEnd;
};

TEST(AddressListFixture, TheCsvFilesHaveTheirHeaderSeparatorsAndLineEnds) {
    for (const TCsvCase& c :
         {TCsvCase{TAddressListForm::CsvUtf8, "First,Last,Address,City,Zip,Country\n", "\n"},
          TCsvCase{TAddressListForm::CsvUtf8Bom, "\xEF\xBB\xBF" "First,Last,Address,City,Zip,Country\r\n", "\r\n"},
          TCsvCase{TAddressListForm::CsvSpreadsheet,
                   "\"First\";\"Last\";\"Address\";\"City\";\"Zip\";\"Country\"\r\n", "\r\n"}}) {
        TempDir dir;
        const QByteArray bytes = FileBytes(WriteCsvAddresses(dir.Path(), c.Form));
        const std::string form = AddressFormName(c.Form).toStdString();
        EXPECT_TRUE(bytes.startsWith(c.Start)) << form;
        // The header row plus 30 records, each ended, gives 31 line ends. This also shows that no
        // field adds a line break.
        EXPECT_EQ(bytes.count(c.LineEnd), AddressCount + 1) << form;
        EXPECT_TRUE(bytes.contains(QStringLiteral("太郎").toUtf8())) << form;
        // The street with a comma is quoted.
        EXPECT_TRUE(bytes.contains(QStringLiteral("\"Caferağa Mah., Moda Cad. No:12\"").toUtf8())) << form;
    }
}

} // namespace

} // namespace brevanto
