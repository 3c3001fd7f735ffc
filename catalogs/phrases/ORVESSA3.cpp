// The phrase catalog program.

#include "catalogs/common/DialogTitleFit.h"
#include "catalogs/phrases/PhraseForm.h"
#include "platform/help/Help.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"

#include <memory>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStyle>

namespace orvessa {

namespace {

// Parented to the active window when there is one; before any window exists, the box stands alone.
void ShowError(const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}

} // namespace

} // namespace orvessa

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvessa"));
    catalogs::FitDialogsToTheirTitles(application);
    // The about box draws its icon from this window icon, so the icon must be set before any
    // dialog is built.
    QApplication::setWindowIcon(application.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SetHelpFileName(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("Phrase.htm")));
    // An Exception shows its own Message. Any other exception shows its what() text, read as
    // UTF-8.
    SetEventExceptionHandler([](QObject*, const std::exception& e) {
        const auto* error = dynamic_cast<const Exception*>(&e);
        orvessa::ShowError(error != nullptr ? error->Message() : QString::fromUtf8(e.what()));
    });
    std::unique_ptr<orvessa::TPhraseForm> form;
    try {
        // The constructor opens the encrypted phrase table, so a failure to open it surfaces here
        // and ends the program with 1 before any window is shown.
        form = std::make_unique<orvessa::TPhraseForm>();
    } catch (const Exception& error) {
        orvessa::ShowError(error.Message());
        return 1;
    }
    form->show();
    return QApplication::exec();
}
