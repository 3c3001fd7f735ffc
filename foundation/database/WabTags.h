/*
 * Lists the property tags the address book link reads and pairs each field of its temporary table
 * with one of them. The array's order is the field order, and its length is AddressColumnCount.
 * Each tag's low 16 bits are a type from WabDefs.h: 0x001E is PT_STRING8, 0x0040 is PT_SYSTIME,
 * 0x0102 is PT_BINARY and 0x0003 is PT_LONG.
 */
#pragma once

#include <array>
#include <cstdint>

// The property tags the address book link reads, and the columns of its
// temporary table: each field is filled from the property in the same place.

inline constexpr uint32_t PR_ENTRYID = 0x0FFF0102;
// Type 0x0003 is PT_LONG. TPropValue::Integer keeps this tag unchanged, so PropValueToString
// prints the value in decimal.
inline constexpr uint32_t PR_OBJECT_TYPE = 0x0FFE0003;
// The text tags end in 0x001E. The home and business forms of one field differ only in their high
// 16 bits.
inline constexpr uint32_t PR_DISPLAY_NAME = 0x3001001E;
inline constexpr uint32_t PR_GIVEN_NAME = 0x3A06001E;
inline constexpr uint32_t PR_SURNAME = 0x3A11001E;
inline constexpr uint32_t PR_HOME_ADDRESS_STREET = 0x3A5D001E;
inline constexpr uint32_t PR_HOME_ADDRESS_CITY = 0x3A59001E;
inline constexpr uint32_t PR_HOME_ADDRESS_STATE_OR_PROVINCE = 0x3A5C001E;
inline constexpr uint32_t PR_HOME_ADDRESS_POSTAL_CODE = 0x3A5B001E;
inline constexpr uint32_t PR_HOME_ADDRESS_COUNTRY = 0x3A5A001E;
inline constexpr uint32_t PR_HOME_TELEPHONE_NUMBER = 0x3A09001E;
inline constexpr uint32_t PR_HOME_FAX_NUMBER = 0x3A25001E;
inline constexpr uint32_t PR_MOBILE_TELEPHONE_NUMBER = 0x3A1C001E;
inline constexpr uint32_t PR_EMAIL_ADDRESS = 0x3003001E;
inline constexpr uint32_t PR_PERSONAL_HOME_PAGE = 0x3A50001E;
inline constexpr uint32_t PR_COMPANY_NAME = 0x3A16001E;
inline constexpr uint32_t PR_TITLE = 0x3A17001E;
inline constexpr uint32_t PR_BUSINESS_ADDRESS_STREET = 0x3A29001E;
inline constexpr uint32_t PR_BUSINESS_ADDRESS_CITY = 0x3A27001E;
inline constexpr uint32_t PR_BUSINESS_ADDRESS_STATE_OR_PROVINCE = 0x3A28001E;
inline constexpr uint32_t PR_BUSINESS_ADDRESS_POSTAL_CODE = 0x3A2A001E;
inline constexpr uint32_t PR_BUSINESS_ADDRESS_COUNTRY = 0x3A26001E;
inline constexpr uint32_t PR_BUSINESS_TELEPHONE_NUMBER = 0x3A08001E;
inline constexpr uint32_t PR_BUSINESS_FAX_NUMBER = 0x3A24001E;
inline constexpr uint32_t PR_BUSINESS_HOME_PAGE = 0x3A51001E;
inline constexpr uint32_t PR_SPOUSE_NAME = 0x3A48001E;
// Type 0x0040 is PT_SYSTIME, so PropValueToString shows these two tags as the local date.
inline constexpr uint32_t PR_BIRTHDAY = 0x3A420040;
inline constexpr uint32_t PR_WEDDING_ANNIVERSARY = 0x3A410040;

// Name is the table field's name, and Tag is the property whose value fills that field.
struct TAddressColumn {
    const char* Name;
    uint32_t Tag;
};

// Must equal the number of entries below, which is 28. More entries fail to compile, and fewer
// leave trailing entries with a null Name and a zero Tag.
inline constexpr int AddressColumnCount = 28;

// The fields of the temporary table in order, with the property each holds.
inline constexpr std::array<TAddressColumn, AddressColumnCount> AddressColumns{{
    {"EntryID", PR_ENTRYID},
    {"ObjectType", PR_OBJECT_TYPE},
    {"Display", PR_DISPLAY_NAME},
    {"First", PR_GIVEN_NAME},
    {"Last", PR_SURNAME},
    {"Address", PR_HOME_ADDRESS_STREET},
    {"City", PR_HOME_ADDRESS_CITY},
    {"State", PR_HOME_ADDRESS_STATE_OR_PROVINCE},
    {"Zip", PR_HOME_ADDRESS_POSTAL_CODE},
    {"Country", PR_HOME_ADDRESS_COUNTRY},
    {"Phone", PR_HOME_TELEPHONE_NUMBER},
    {"Fax", PR_HOME_FAX_NUMBER},
    {"Cellular", PR_MOBILE_TELEPHONE_NUMBER},
    {"Email", PR_EMAIL_ADDRESS},
    {"WebPage", PR_PERSONAL_HOME_PAGE},
    {"Company", PR_COMPANY_NAME},
    {"Title", PR_TITLE},
    {"BusAddress", PR_BUSINESS_ADDRESS_STREET},
    {"BusCity", PR_BUSINESS_ADDRESS_CITY},
    {"BusState", PR_BUSINESS_ADDRESS_STATE_OR_PROVINCE},
    {"BusZip", PR_BUSINESS_ADDRESS_POSTAL_CODE},
    {"BusCountry", PR_BUSINESS_ADDRESS_COUNTRY},
    {"BusPhone", PR_BUSINESS_TELEPHONE_NUMBER},
    {"BusFax", PR_BUSINESS_FAX_NUMBER},
    {"BusWebPage", PR_BUSINESS_HOME_PAGE},
    {"Spouse", PR_SPOUSE_NAME},
    {"Birthday", PR_BIRTHDAY},
    {"Anniversary", PR_WEDDING_ANNIVERSARY},
}};
