/*
 * Installs the help file name, a help opener that records each address and answers FWorks, and an
 * exception handler that records error messages; the destructor clears all three.
 */
#include "tests/support/FakeHelpBrowser.h"

#include "platform/help/Help.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "tests/support/HelpPage.h"

TFakeHelpBrowser::TFakeHelpBrowser(const QString& helpFile) : FHelpFile(helpFile) {
    SetHelpFileName(helpFile);
    SetHelpOpener([this](const QUrl& url) {
        Opened.append(url);
        return FWorks;
    });
    SetEventExceptionHandler([this](QObject*, const std::exception& e) {
        // An Exception gives its Message(); any other std::exception is kept by its what() text.
        const auto* error = dynamic_cast<const Exception*>(&e);
        HandledErrors.append(error != nullptr ? error->Message() : QString::fromUtf8(e.what()));
    });
}

TFakeHelpBrowser::~TFakeHelpBrowser() {
    SetEventExceptionHandler({});
    SetHelpOpener({});
    SetHelpFileName(QString());
}

QString HelpNotShownMessage(const QString& helpFile) {
    return Format(SHelpNotOpened, {helpFile});
}

QString TFakeHelpBrowser::LastAnchor() const {
    // With nothing opened yet the anchor is empty.
    return Opened.isEmpty() ? QString() : HelpAnchorOpened(Opened.last(), FHelpFile);
}
