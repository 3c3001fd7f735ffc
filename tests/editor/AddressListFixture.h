#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace brevanto {

// An address list of 30 people from Germany, Poland, the Czech Republic, Turkey,
// Russia, Greece and Japan, written in each form a user keeps addresses in: the
// tables of the merge engine, the CSV files spreadsheets and contacts programs
// export, and vCards. One record has an empty postal code.

// One person: the fields of every form, named as the address book's table names
// them.
struct TAddress {
    QString First;
    QString Last;
    QString Address;
    QString City;
    QString Zip;
    QString Country;

    // "First Last", as a label's first line shows it.
    QString Name() const;
    // The fields in the order of AddressFieldNames().
    QStringList Values() const;
};

inline constexpr int AddressCount = 30;

// "First", "Last", "Address", "City", "Zip", "Country".
QStringList AddressFieldNames();

// The 30 people with every letter of their names and places.
std::vector<TAddress> AddressList();

// The list as a file in codePage can hold it: a value the page lacks letters for
// is spelled in the Latin letters the page has (accents the page lacks dropped,
// "ß" as "ss", "ł" as "l"); a value in a script the page lacks (Cyrillic, Greek,
// Japanese) takes the person's romanised spelling. Every letter stays in UTF-8.
std::vector<TAddress> AddressListIn(int codePage);

// The forms of the list.
enum class TAddressListForm {
    ParadoxUtf8,       // Paradox table whose code page is UTF-8
    Paradox1250,       // Paradox table in Windows-1250 (Central European)
    Paradox1251,       // Paradox table in Windows-1251 (Cyrillic)
    TextTable1252,     // text table with schema (.TXT + .SCH), Windows-1252, separated values
    DBase1252,         // dBASE table in Windows-1252
    DBaseUtf8,         // dBASE table in UTF-8 whose language driver names no code page
    CsvUtf8,           // comma CSV in UTF-8, header row, LF line ends
    CsvUtf8Bom,        // the same with a byte order mark and CR LF line ends
    CsvSpreadsheet,    // semicolon CSV as a spreadsheet exports it: UTF-8, CR LF, every field quoted
    VCardFile,         // one .vcf file of 30 vCard 3.0 cards
    VCardFolder,       // a folder of 30 .vcf files of one card each
};

// A short name of the form, for test names.
QString AddressFormName(TAddressListForm form);

// Writes the list in the form into folder (made when missing) and returns what a
// user chooses to use it: the table's data file, the CSV or .vcf file, or the
// folder of .vcf files.
QString WriteAddressList(TAddressListForm form, const QString& folder);

// The list as the form holds it (AddressListIn the form's code page).
std::vector<TAddress> AddressListAsWritten(TAddressListForm form);

// Each form on its own: the file written into folder, its path returned.
QString WriteParadoxAddresses(const QString& folder, int codePage);
QString WriteDBaseAddresses(const QString& folder);
QString WriteUtf8DBaseAddresses(const QString& folder);
QString WriteTextTableAddresses(const QString& folder);
QString WriteCsvAddresses(const QString& folder, TAddressListForm csvForm);
QString WriteVCardFile(const QString& folder);
QString WriteVCardFolder(const QString& folder);

} // namespace brevanto
