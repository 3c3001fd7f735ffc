#pragma once

#include "foundation/database/WabDefs.h"
#include "foundation/database/WabTags.h"
#include "platform/addressbook/VCard.h"

#include <array>
#include <optional>

#include <QDateTime>

// How a vCard fills the columns of the address book link: each column's property
// tag is read from the card's properties by a fixed mapping.
//
//   EntryID       UID (its bytes, as a binary value)
//   ObjectType    KIND: individual or none 6, group 8
//   Display       FN
//   First, Last   N: given names, family names
//   Address ...   the home ADR (TYPE=home, else one without a type): post
//                 office box, extended address and street on one line,
//                 locality, region, postal code, country
//   Phone         the home TEL (not fax, cell or pager), else one without a type
//   Fax           a fax TEL that is not a work one
//   Cellular      a cell TEL
//   Email         EMAIL
//   WebPage       the home URL, else one without a type
//   Company       ORG (the organization's name)
//   Title         TITLE
//   Bus...        the work ADR, TEL (not fax, cell or pager), fax TEL and URL
//   Spouse        RELATED;TYPE=spouse, or the spouse properties of other programs
//   Birthday      BDAY
//   Anniversary   ANNIVERSARY, or the anniversary properties of other programs
//
// Among several properties that fit, the preferred one (PREF, TYPE=pref) wins,
// else the first. A property the card lacks is a missing value.

// MAPI_MAILUSER for a person, MAPI_DISTLIST for a group, 0 for the other kinds
// (organizations, locations, ...), which the link does not copy.
int32_t VCardObjectType(const TVCard& card);
// The value of the property tag of the card.
TPropValue VCardPropValue(const TVCard& card, uint32_t tag);
// The values of the columns of AddressColumns.
std::array<TPropValue, AddressColumnCount> VCardRow(const TVCard& card);

// A date or date-time value ("1996-04-15", "19960415", "1953-10-15T23:10:00Z",
// "19531015T231000+0200"): the moment, a date alone at local noon. None for text
// values, dates without a year or a day ("--0415", "1996-04") and what does not
// read as a date; also when the year is the one the card says it leaves out
// (X-APPLE-OMIT-YEAR).
std::optional<QDateTime> VCardDate(const TVCardProperty& property);
