/*
 * Polls every millisecond for the active modal dialog and passes each visible address-book chooser
 * to the answer once, counting it in Shown; FAnswered keeps an open dialog from being answered
 * twice.
 */
#include "tests/editor/AddressBookTestSupport.h"

#include <QApplication>

namespace brevanto {

TChooserAnswer::TChooserAnswer(std::function<void(TChooseAddressBookForm& form)> answer)
    : FAnswer(std::move(answer)) {
    FTimer.setInterval(1);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
        auto* form = qobject_cast<TChooseAddressBookForm*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible() || form == FAnswered)
            return;
        FAnswered = form;
        ++Shown;
        FAnswer(*form);
    });
    FTimer.start();
}

} // namespace brevanto
