#pragma once

#include <QString>

class QWidget;

namespace brevanto {

inline constexpr const char* SChooseAddressBookFirst =
    "Choose your address book: a vCard file (.vcf) exported from your contacts program, or a "
    "folder of vCard files.";
inline constexpr const char* SAddressBookGone =
    "The address book %s cannot be found any more. Choose it again where it is now, or choose "
    "another.";

// Shows "Choose Address Book" (notice says why it asks). On OK the choice is the
// address book from then on (SetAddressBookLocation) and is written into the
// settings file at once, so that it outlives an abnormal end. False when the
// user cancelled: nothing changed.
bool ChooseAddressBook(QWidget* parent, const QString& notice = QString());

// Before the address book is used: asks for it when none is chosen yet or the
// one chosen no longer exists. False when the user cancelled: there is none to
// use.
bool EnsureAddressBook(QWidget* parent);

} // namespace brevanto
