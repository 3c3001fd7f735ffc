/*
 * Maps between a .DBF header's language driver byte and a code page through one table, scanned in
 * order both ways. Several bytes share a page, so reading takes any byte in the table to its page,
 * while writing picks the first byte listed for that page.
 */
#include "platform/db/dbase/DbfLanguageDriver.h"

#include "platform/db/core/CodePages.h"

#include <array>

namespace {

// One table row: the header byte and the code page its text is in.
struct TLanguageDriver {
    uint8_t Byte;
    int CodePage;
};

// Most drivers differ by the sort order of a country, which reading and
// writing text does not need; only their code page counts here.
constexpr std::array<TLanguageDriver, 68> Drivers = {{
    {0x00, 1252}, {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x04, 10000}, {0x08, 865},   {0x09, 437},
    {0x0A, 850},  {0x0B, 437},  {0x0D, 437},  {0x0E, 850},  {0x0F, 437},   {0x10, 850},   {0x11, 437},
    {0x12, 850},  {0x13, 932},  {0x14, 850},  {0x15, 437},  {0x16, 850},   {0x17, 865},   {0x18, 437},
    {0x19, 437},  {0x1A, 850},  {0x1B, 437},  {0x1C, 863},  {0x1D, 850},   {0x1F, 852},   {0x22, 852},
    {0x23, 852},  {0x24, 860},  {0x25, 850},  {0x26, 866},  {0x37, 850},   {0x40, 852},   {0x4D, 936},
    {0x4E, 949},  {0x4F, 950},  {0x50, 874},  {0x57, 1252}, {0x58, 1252},  {0x59, 1252},  {0x64, 852},
    {0x65, 866},  {0x66, 865},  {0x67, 861},  {0x68, 895},  {0x69, 620},   {0x6A, 737},   {0x6B, 857},
    {0x6C, 863},  {0x78, 950},  {0x79, 949},  {0x7A, 936},  {0x7B, 932},   {0x7C, 874},   {0x7D, 1255},
    {0x7E, 1256}, {0x86, 737},  {0x87, 852},  {0x88, 857},  {0x96, 10007}, {0x97, 10029}, {0x98, 10006},
    {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
}};

} // namespace

uint8_t DbfLanguageDriverFor(int codePage) {
    constexpr uint8_t WindowsAnsiDriver = 0x03;
    constexpr uint8_t NoDriver = 0x00;
    if (codePage == 1252)
        return WindowsAnsiDriver;
    // No driver names UTF-8: its text tells it (DbfTextCodePage.h).
    if (codePage == Utf8CodePage)
        return NoDriver;
    // Byte 0 is passed over so that a new table never gets the no-driver byte for a named page;
    // its only page, 1252, has already returned above.
    for (const TLanguageDriver& driver : Drivers)
        if (driver.CodePage == codePage && driver.Byte != 0)
            return driver.Byte;
    // Any other page no row carries falls back to 0x03, which reads back as 1252.
    return WindowsAnsiDriver;
}

// The first row with the byte wins. A byte not in the table gives 0, which CheckCodePage in
// DbfHeader.cpp turns into a NotSupported error.
int DbfCodePageOf(uint8_t languageDriver) {
    for (const TLanguageDriver& driver : Drivers)
        if (driver.Byte == languageDriver)
            return driver.CodePage;
    return 0;
}
