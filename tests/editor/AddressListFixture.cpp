/*
 * Builds one list of thirty people in each TAddressListForm. The forms are Paradox and dBASE
 * tables made through TTable, a dBASE file built by hand with UTF-8 text, a delimited text table
 * with its schema, three CSV dialects, and vCards in one file or one file per person. Records
 * holds each person once in UTF-8. AddressListIn turns a record into what a file in a given code
 * page can hold: it keeps letters the page has, strips accents it lacks, and otherwise uses the
 * stored romanised spelling. Because every writer draws on AddressListIn or AddressList,
 * AddressListAsWritten gives a test the values it should read back from each form.
 */
#include "tests/editor/AddressListFixture.h"

#include "platform/db/Table.h"
#include "platform/db/core/CodePages.h"
#include "platform/db/core/Field.h"
#include "tests/platform/db/dbase/DbfTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <QDir>
#include <QFile>

namespace brevanto {

namespace {

// The fields of a person as text in the source (UTF-8).
struct TAddressText {
    const char* First;
    const char* Last;
    const char* Address;
    const char* City;
    const char* Zip;
    const char* Country;
};

// A person: the spelling with every letter and, for a person whose script is
// not Latin, the romanised spelling that files in a Latin code page hold.
struct TAddressRecord {
    TAddressText Native;
    TAddressText Romanised;
};

// Every pointer is null; it stands as the second spelling of a Latin record, and AddressIn then
// uses the native spelling in its place.
constexpr TAddressText Latin{};

// The list: every letter of it kept here, once.
constexpr std::array<TAddressRecord, AddressCount> Records{{
    {{"Jürgen", "Weiß", "Hauptstraße 12", "München", "80331", "Deutschland"}, Latin},
    {{"Käthe", "Schröder", "Goethestraße 7", "Köln", "50667", "Deutschland"}, Latin},
    {{"Björn", "Groß", "Große Bleichen 21", "Hamburg", "20354", "Deutschland"}, Latin},
    {{"Lüder", "Krüger", "Königsallee 60", "Düsseldorf", "40212", "Deutschland"}, Latin},
    {{"Anneliese", "Fuß", "Schloßstraße 3", "Stuttgart", "70173", "Deutschland"}, Latin},
    {{"Łukasz", "Wiśniewski", "ul. Piotrkowska 104", "Łódź", "90-006", "Polska"}, Latin},
    {{"Małgorzata", "Żółkiewska", "ul. Świdnicka 8", "Wrocław", "50-066", "Polska"}, Latin},
    {{"Paweł", "Kołodziej", "ul. Floriańska 15", "Kraków", "31-019", "Polska"}, Latin},
    {{"Zofia", "Dąbrowska", "ul. Długa 45", "Gdańsk", "80-827", "Polska"}, Latin},
    {{"Jiří", "Dvořák", "Národní 28", "Praha", "110 00", "Česko"}, Latin},
    {{"Kateřina", "Nováková", "Masarykova 31", "Brno", "602 00", "Česko"}, Latin},
    {{"Tomáš", "Černý", "Krajinská 14", "České Budějovice", "370 01", "Česko"}, Latin},
    {{"Věra", "Růžičková", "Americká 12", "Plzeň", "301 00", "Česko"}, Latin},
    {{"Ayşe", "Yılmaz", "Caferağa Mah., Moda Cad. No:12", "İstanbul", "34710", "Türkiye"}, Latin},
    {{"Mehmet", "Öztürk", "Kıbrıs Şehitleri Cad. No:5", "İzmir", "35220", "Türkiye"}, Latin},
    {{"Gülşen", "Doğan", "Atatürk Bulvarı 44", "Ankara", "06420", "Türkiye"}, Latin},
    {{"İlker", "Çelik", "İsmet İnönü Bulvarı 9", "Eskişehir", "26010", "Türkiye"}, Latin},
    {{"Иван", "Петров", "ул. Тверская 15", "Москва", "125009", "Россия"},
     {"Ivan", "Petrov", "ul. Tverskaya 15", "Moskva", "125009", "Rossiya"}},
    {{"Наталья", "Смирнова", "Невский проспект 28", "Санкт-Петербург", "191186", "Россия"},
     {"Natalya", "Smirnova", "Nevsky prospekt 28", "Sankt-Peterburg", "191186", "Rossiya"}},
    {{"Дмитрий", "Кузнецов", "Красный проспект 50", "Новосибирск", "630099", "Россия"},
     {"Dmitry", "Kuznetsov", "Krasny prospekt 50", "Novosibirsk", "630099", "Rossiya"}},
    {{"Ольга", "Соколова", "ул. Баумана 20", "Казань", "420111", "Россия"},
     {"Olga", "Sokolova", "ul. Baumana 20", "Kazan", "420111", "Rossiya"}},
    {{"Сергей", "Волков", "ул. Ленина 24", "Екатеринбург", "620014", "Россия"},
     {"Sergey", "Volkov", "ul. Lenina 24", "Yekaterinburg", "620014", "Rossiya"}},
    {{"Γιώργος", "Παπαδόπουλος", "Ερμού 25", "Αθήνα", "105 63", "Ελλάδα"},
     {"Giorgos", "Papadopoulos", "Ermou 25", "Athina", "105 63", "Ellada"}},
    {{"Ελένη", "Γεωργίου", "Τσιμισκή 43", "Θεσσαλονίκη", "546 23", "Ελλάδα"},
     {"Eleni", "Georgiou", "Tsimiski 43", "Thessaloniki", "546 23", "Ellada"}},
    // The record with an empty field: no postal code.
    {{"Νίκος", "Αντωνίου", "Μαιζώνος 110", "Πάτρα", "", "Ελλάδα"},
     {"Nikos", "Antoniou", "Maizonos 110", "Patra", "", "Ellada"}},
    {{"Μαρία", "Κωνσταντίνου", "Λεωφόρος Δημοκρατίας 8", "Ηράκλειο", "712 02", "Ελλάδα"},
     {"Maria", "Konstantinou", "Leoforos Dimokratias 8", "Irakleio", "712 02", "Ellada"}},
    {{"太郎", "山田", "千代田区丸の内1-1-1", "東京", "100-0005", "日本"},
     {"Taro", "Yamada", "Chiyoda-ku Marunouchi 1-1-1", "Tokyo", "100-0005", "Nippon"}},
    {{"花子", "佐藤", "北区梅田3-1-1", "大阪", "530-0001", "日本"},
     {"Hanako", "Sato", "Kita-ku Umeda 3-1-1", "Osaka", "530-0001", "Nippon"}},
    {{"さくら", "鈴木", "下京区東塩小路町721-1", "京都", "600-8216", "日本"},
     {"Sakura", "Suzuki", "Higashishiokoji 721-1", "Kyoto", "600-8216", "Nippon"}},
    {{"エミ", "中村", "中央区北1条西2丁目", "札幌", "060-0001", "日本"},
     {"Emi", "Nakamura", "Kita 1-jo Nishi 2-chome", "Sapporo", "060-0001", "Nippon"}},
}};

// Converts each UTF-8 literal to a QString, keeping the order of TAddress's fields.
TAddress AddressOf(const TAddressText& text) {
    const auto s = [](const char* value) { return QString::fromUtf8(value); };
    return TAddress{s(text.First), s(text.Last), s(text.Address), s(text.City), s(text.Zip), s(text.Country)};
}

bool Storable(const QString& text, int codePage) {
    return UnstorableCharacters(text, codePage).isEmpty();
}

// The letter in the Latin letters of codePage: "ß" as "ss", "ł" as "l", the
// dotless "ı" as "i", else the letter without the accents the page lacks.
QString LatinLetter(QChar letter, int codePage) {
    // A letter the page already has is returned unchanged, whatever it is.
    const QString one(letter);
    if (Storable(one, codePage))
        return one;
    // ß, ł, Ł and the dotless ı have no decomposition, so stripping marks would leave them as they
    // are; they get fixed replacements before the general step.
    if (letter == u'ß')
        return QStringLiteral("ss");
    if (letter == u'ł' || letter == u'ı')
        return letter == u'ł' ? QStringLiteral("l") : QStringLiteral("i");
    if (letter == u'Ł')
        return QStringLiteral("L");
    QString base;
    // Decomposition splits a letter into its base and combining marks, and only the marks are
    // dropped: "ź" becomes "z" plus an acute, then "z". A letter of another script keeps a base in
    // that script, so the result may still not fit the page.
    for (QChar part : one.normalized(QString::NormalizationForm_D)) {
        if (part.category() != QChar::Mark_NonSpacing)
            base += part;
    }
    return base;
}

// A value as a file in codePage holds it; romanised when its script is not one
// of the page's.
QString ValueIn(const QString& value, const QString& romanised, int codePage) {
    // A value the page holds whole is kept as it is, with no letter replaced.
    if (Storable(value, codePage))
        return value;
    QString latin;
    for (QChar letter : value)
        latin += LatinLetter(letter, codePage);
    // The letter-by-letter result is used only if all of it fits; otherwise the whole romanised
    // spelling is used. In Windows-1252, "Łódź" becomes "Lódz", because ó is on that page, while
    // "Москва" still does not fit and turns into "Moskva".
    return Storable(latin, codePage) ? latin : romanised;
}

TAddress AddressIn(const TAddressRecord& record, int codePage) {
    const TAddress native = AddressOf(record.Native);
    // A null first name marks a Latin record, and its native spelling serves as the fallback.
    const TAddress romanised = record.Romanised.First ? AddressOf(record.Romanised) : native;
    return TAddress{ValueIn(native.First, romanised.First, codePage),
                    ValueIn(native.Last, romanised.Last, codePage),
                    ValueIn(native.Address, romanised.Address, codePage),
                    ValueIn(native.City, romanised.City, codePage),
                    ValueIn(native.Zip, romanised.Zip, codePage),
                    ValueIn(native.Country, romanised.Country, codePage)};
}

// Forms with no page listed here, namely the UTF-8 Paradox and dBASE forms, CSV and vCard, get
// Utf8CodePage.
int CodePageOf(TAddressListForm form) {
    switch (form) {
    case TAddressListForm::Paradox1250:
        return 1250;
    case TAddressListForm::Paradox1251:
        return 1251;
    case TAddressListForm::TextTable1252:
    case TAddressListForm::DBase1252:
        return 1252;
    default:
        return Utf8CodePage;
    }
}

// The widest value of each field in bytes of codePage (at least 1).
std::vector<int> FieldWidths(const std::vector<TAddress>& list, int codePage) {
    // Widths start at 1, so a column whose values are all empty still gets a positive width. They
    // count encoded bytes, not characters: "München" takes 8 bytes in UTF-8 and 7 in Windows-1252.
    std::vector<int> widths(size_t(AddressFieldNames().size()), 1);
    for (const TAddress& address : list) {
        const QStringList values = address.Values();
        for (qsizetype i = 0; i < values.size(); ++i)
            widths[size_t(i)] = std::max(widths[size_t(i)], int(TextToCodePage(values[i], codePage).size()));
    }
    return widths;
}

QString MadeFolder(const QString& folder) {
    // mkpath also succeeds when the folder already exists; a failure is recorded, but the test
    // goes on.
    EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    return folder;
}

QString WriteFileBytes(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(MadeFolder(folder)).filePath(name);
    QFile file(path);
    // Truncate makes a second write replace any earlier file of the same name.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
    return path;
}

// A table of the engine made and filled through TTable, as the program makes one.
QString WriteEngineTable(const QString& folder, const QString& name, TTableType type, int codePage) {
    // The list is already reduced to codePage, so no value passed to SetAsString holds a letter
    // the table cannot store, and the widths fit those bytes.
    const std::vector<TAddress> list = AddressListIn(codePage);
    const std::vector<int> widths = FieldWidths(list, codePage);
    const QStringList names = AddressFieldNames();
    TTable table;
    table.SetDatabaseName(MadeFolder(folder));
    table.SetTableName(name);
    table.SetTableType(type);
    // Type, code page and field definitions must all be set before CreateTable, which makes the
    // file from them; Open can only follow once the file exists.
    table.SetCreateCodePage(codePage);
    for (qsizetype i = 0; i < names.size(); ++i)
        table.FieldDefs().Add(names[i], TFieldType::ftString, widths[size_t(i)]);
    table.CreateTable();
    table.Open();
    for (const TAddress& address : list) {
        table.Append();
        const QStringList values = address.Values();
        for (qsizetype i = 0; i < names.size(); ++i)
            table.FieldByName(names[i])->SetAsString(values[i]);
        table.Post();
    }
    table.Close();
    // The path of the table file the engine made, read after Close.
    return table.TableFileName();
}

// A field of a separated-values line: quoted when asked to or when it holds the
// separator, a quote or a line break; quotes doubled.
QString SeparatedField(const QString& value, QChar separator, bool quoteAll) {
    // A value with a comma is quoted when the separator is a comma, and its inner quotes are
    // doubled: a"b, for example, becomes "a""b".
    const bool quoted = quoteAll || value.contains(separator) || value.contains(u'"') ||
                        value.contains(u'\r') || value.contains(u'\n');
    if (!quoted)
        return value;
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString SeparatedLine(const QStringList& values, QChar separator, bool quoteAll) {
    QStringList fields;
    for (const QString& value : values)
        fields.append(SeparatedField(value, separator, quoteAll));
    return fields.join(separator);
}

// A value of a vCard property: backslash, comma and semicolon escaped.
QString VCardValue(const QString& value) {
    QString escaped;
    for (QChar c : value) {
        // In vCard values ';' separates the parts of N and ADR and ',' separates list items, so a
        // comma in a street becomes "\,".
        if (c == u'\\' || c == u',' || c == u';')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

// A content line folded, as exporters do, after at most 75 bytes, never within
// the bytes of a character.
QByteArray FoldedVCardLine(const QString& line) {
    constexpr qsizetype MaxLineBytes = 75;
    const QByteArray bytes = line.toUtf8();
    QByteArray folded;
    qsizetype start = 0;
    // A continuation line begins with the blank that unfolding removes.
    qsizetype room = MaxLineBytes;
    while (bytes.size() - start > room) {
        qsizetype end = start + room;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so stepping back over them puts
        // the break just before a character's first byte.
        while ((static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        folded += bytes.mid(start, end - start) + "\r\n ";
        start = end;
        // Later pieces get 74 bytes because their leading blank counts toward the 75. A 100-byte
        // ASCII line therefore becomes 75 bytes, CRLF and a blank, then the last 25 bytes and a
        // CRLF.
        room = MaxLineBytes - 1;
    }
    // Every content line ends in CRLF, whether or not it was folded.
    return folded + bytes.mid(start) + "\r\n";
}

QByteArray VCard(const TAddress& a) {
    // N gives the last name, then the first, followed by the empty further parts. ADR leaves the
    // post box, extended address and region empty, in vCard's order: street, city, region, postal
    // code, country.
    const QStringList lines{
        QStringLiteral("BEGIN:VCARD"),
        QStringLiteral("VERSION:3.0"),
        QStringLiteral("N:%1;%2;;;").arg(VCardValue(a.Last), VCardValue(a.First)),
        QStringLiteral("FN:") + VCardValue(a.Name()),
        QStringLiteral("ADR;TYPE=HOME:;;%1;%2;;%3;%4")
            .arg(VCardValue(a.Address), VCardValue(a.City), VCardValue(a.Zip), VCardValue(a.Country)),
        QStringLiteral("END:VCARD"),
    };
    QByteArray card;
    for (const QString& line : lines)
        card += FoldedVCardLine(line);
    return card;
}

} // namespace

QString TAddress::Name() const {
    // Used for FN and for the names of the per-person vCard files.
    return First + u' ' + Last;
}

QStringList TAddress::Values() const {
    // Same order as AddressFieldNames; the writers pair the two lists by index.
    return {First, Last, Address, City, Zip, Country};
}

QStringList AddressFieldNames() {
    return {QStringLiteral("First"), QStringLiteral("Last"),    QStringLiteral("Address"),
            QStringLiteral("City"),  QStringLiteral("Zip"),     QStringLiteral("Country")};
}

std::vector<TAddress> AddressList() {
    // The list for UTF-8 files, which the CSV, vCard and hand-made dBASE writers use.
    return AddressListIn(Utf8CodePage);
}

std::vector<TAddress> AddressListIn(int codePage) {
    std::vector<TAddress> list;
    for (const TAddressRecord& record : Records)
        list.push_back(AddressIn(record, codePage));
    return list;
}

// Gives each form a fixed name; a value outside the enumeration gives an empty string.
QString AddressFormName(TAddressListForm form) {
    switch (form) {
    case TAddressListForm::ParadoxUtf8:
        return QStringLiteral("ParadoxUtf8");
    case TAddressListForm::Paradox1250:
        return QStringLiteral("Paradox1250");
    case TAddressListForm::Paradox1251:
        return QStringLiteral("Paradox1251");
    case TAddressListForm::TextTable1252:
        return QStringLiteral("TextTable1252");
    case TAddressListForm::DBase1252:
        return QStringLiteral("DBase1252");
    case TAddressListForm::DBaseUtf8:
        return QStringLiteral("DBaseUtf8");
    case TAddressListForm::CsvUtf8:
        return QStringLiteral("CsvUtf8");
    case TAddressListForm::CsvUtf8Bom:
        return QStringLiteral("CsvUtf8Bom");
    case TAddressListForm::CsvSpreadsheet:
        return QStringLiteral("CsvSpreadsheet");
    case TAddressListForm::VCardFile:
        return QStringLiteral("VCardFile");
    case TAddressListForm::VCardFolder:
        return QStringLiteral("VCardFolder");
    }
    return QString();
}

// Returns the path a reader opens: the table or text file, or the folder of cards for VCardFolder.
QString WriteAddressList(TAddressListForm form, const QString& folder) {
    switch (form) {
    case TAddressListForm::ParadoxUtf8:
    case TAddressListForm::Paradox1250:
    case TAddressListForm::Paradox1251:
        return WriteParadoxAddresses(folder, CodePageOf(form));
    case TAddressListForm::TextTable1252:
        return WriteTextTableAddresses(folder);
    case TAddressListForm::DBase1252:
        return WriteDBaseAddresses(folder);
    case TAddressListForm::DBaseUtf8:
        return WriteUtf8DBaseAddresses(folder);
    case TAddressListForm::CsvUtf8:
    case TAddressListForm::CsvUtf8Bom:
    case TAddressListForm::CsvSpreadsheet:
        return WriteCsvAddresses(folder, form);
    case TAddressListForm::VCardFile:
        return WriteVCardFile(folder);
    case TAddressListForm::VCardFolder:
        return WriteVCardFolder(folder);
    }
    return QString();
}

// The values each form holds, so a test compares what it reads with this and not with the native
// spelling.
std::vector<TAddress> AddressListAsWritten(TAddressListForm form) {
    return AddressListIn(CodePageOf(form));
}

QString WriteParadoxAddresses(const QString& folder, int codePage) {
    return WriteEngineTable(folder, QStringLiteral("addresses.DB"), TTableType::ttParadox, codePage);
}

QString WriteDBaseAddresses(const QString& folder) {
    // The engine's dBASE table is written in Windows-1252, which matches CodePageOf for DBase1252.
    return WriteEngineTable(folder, QStringLiteral("addresses.DBF"), TTableType::ttDBase, 1252);
}

// As other programs write UTF-8 into a dBASE file: the language driver byte 0,
// which names no code page, and the text's UTF-8 bytes.
QString WriteUtf8DBaseAddresses(const QString& folder) {
    const std::vector<TAddress> list = AddressList();
    const std::vector<int> widths = FieldWidths(list, Utf8CodePage);
    const QStringList names = AddressFieldNames();
    std::vector<THandField> fields;
    for (qsizetype i = 0; i < names.size(); ++i)
        fields.push_back(THandField{names[i].toLatin1(), 'C', widths[size_t(i)], 0});
    std::vector<QByteArray> records;
    for (const TAddress& address : list) {
        // Each dBASE record starts with its deletion flag, a blank for a live record, before the
        // fixed-width fields.
        QByteArray record(" ");
        const QStringList values = address.Values();
        for (qsizetype i = 0; i < values.size(); ++i)
            record += Padded(values[i].toUtf8(), widths[size_t(i)]);
        records.push_back(record);
    }
    return WriteFileBytes(folder, QStringLiteral("addresses.DBF"), HandMadeDbf(0x03, fields, records, 0x00));
}

// Separated values in Windows-1252 with a schema that says so, the values quoted.
QString WriteTextTableAddresses(const QString& folder) {
    const std::vector<TAddress> list = AddressListIn(1252);
    const std::vector<int> widths = FieldWidths(list, 1252);
    const QStringList names = AddressFieldNames();
    // The schema describes addresses.TXT; DELIMITER and SEPARATOR match the quoted,
    // comma-separated lines written below.
    QStringList schema{QStringLiteral("[ADDRESSES]"), QStringLiteral("FILETYPE=VARYING"),
                       QStringLiteral("CHARSET=ANSIINTL"), QStringLiteral("DELIMITER=\""),
                       QStringLiteral("SEPARATOR=,")};
    for (qsizetype i = 0; i < names.size(); ++i)
        schema.append(QStringLiteral("Field%1=%2,CHAR,%3,00,00").arg(i + 1).arg(names[i]).arg(widths[size_t(i)]));
    // The schema is itself encoded in Windows-1252, with CRLF line ends.
    WriteFileBytes(folder, QStringLiteral("addresses.SCH"), TextToCodePage(schema.join("\r\n") + "\r\n", 1252));
    QString text;
    for (const TAddress& address : list)
        text += SeparatedLine(address.Values(), u',', true) + QStringLiteral("\r\n");
    return WriteFileBytes(folder, QStringLiteral("addresses.TXT"), TextToCodePage(text, 1252));
}

QString WriteCsvAddresses(const QString& folder, TAddressListForm csvForm) {
    const bool spreadsheet = csvForm == TAddressListForm::CsvSpreadsheet;
    // CsvSpreadsheet separates with semicolons and quotes every field. CsvUtf8 ends lines with a
    // lone LF and the other two with CRLF. Only CsvUtf8Bom starts with the UTF-8 byte order mark.
    const QChar separator = spreadsheet ? u';' : u',';
    const QString lineEnd = csvForm == TAddressListForm::CsvUtf8 ? QStringLiteral("\n") : QStringLiteral("\r\n");
    // The first line holds the field names, quoted the same way as the values.
    QString text = SeparatedLine(AddressFieldNames(), separator, spreadsheet) + lineEnd;
    for (const TAddress& address : AddressList())
        text += SeparatedLine(address.Values(), separator, spreadsheet) + lineEnd;
    const QByteArray bom = csvForm == TAddressListForm::CsvUtf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    return WriteFileBytes(folder, QStringLiteral("addresses.csv"), bom + text.toUtf8());
}

QString WriteVCardFile(const QString& folder) {
    QByteArray cards;
    // The cards follow one another in a single file, in list order.
    for (const TAddress& address : AddressList())
        cards += VCard(address);
    return WriteFileBytes(folder, QStringLiteral("contacts.vcf"), cards);
}

// One file per person, named after the person as contacts programs name them,
// numbered so that the folder lists them in the list's order.
QString WriteVCardFolder(const QString& folder) {
    const QString cards = QDir(folder).filePath(QStringLiteral("contacts"));
    int number = 0;
    for (const TAddress& address : AddressList()) {
        // The number is zero-padded to two digits, so the first file starts with "01 " and "10 …"
        // lists after "09 …".
        const QString name = QStringLiteral("%1 %2.vcf").arg(++number, 2, 10, QLatin1Char('0')).arg(address.Name());
        WriteFileBytes(cards, name, VCard(address));
    }
    // Returns the contacts subfolder, not a file.
    return cards;
}

} // namespace brevanto
