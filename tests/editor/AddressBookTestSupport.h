#pragma once

#include "foundation/database/ChooseAddressBookForm.h"

#include <functional>

#include <QPointer>
#include <QTimer>

namespace brevanto {

// Answers every "Choose Address Book" dialog that shows while it lives, once
// each, and counts them; a dialog that never shows is no failure, so a test can
// see that it was not asked.
class TChooserAnswer {
public:
    explicit TChooserAnswer(std::function<void(TChooseAddressBookForm& form)> answer);
    TChooserAnswer(const TChooserAnswer&) = delete;
    TChooserAnswer& operator=(const TChooserAnswer&) = delete;

    int Shown = 0;

private:
    std::function<void(TChooseAddressBookForm&)> FAnswer;
    QTimer FTimer;
    QPointer<TChooseAddressBookForm> FAnswered;
};

} // namespace brevanto
