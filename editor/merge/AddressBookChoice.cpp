#include "editor/merge/AddressBookChoice.h"

#include "editor/settings/EditorSettings.h"
#include "foundation/database/Address.h"
#include "foundation/database/ChooseAddressBookForm.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <QFileInfo>

namespace brevanto {

bool ChooseAddressBook(QWidget* parent, const QString& notice) {
    TChooseAddressBookForm form(notice, AddressBookLocation(), parent);
    if (form.ShowModal() != mrOk)
        return false;
    const QString location = form.Location();
    SetAddressBookLocation(location);
    // A settings file that cannot be written is reported; the choice holds for
    // this run all the same, and the main window writes it again when it ends.
    RunEventHandler(parent, [&location] { SaveAddressBookSetting(EditorIniFileName(), location); });
    return true;
}

bool EnsureAddressBook(QWidget* parent) {
    const QString location = AddressBookLocation();
    if (location.isEmpty())
        return ChooseAddressBook(parent, QString::fromUtf8(SChooseAddressBookFirst));
    if (!QFileInfo::exists(location))
        return ChooseAddressBook(parent, Format(SAddressBookGone, {location}));
    return true;
}

} // namespace brevanto
