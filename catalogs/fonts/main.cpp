// The font catalog program qlafont.
#include "catalogs/fonts/FontCatalog.h"
#include "catalogs/fonts/Unit2.h"
#include "catalogs/fonts/zvrunone.h"
#include "platform/help/Help.h"
#include "platform/rtl/EventBoundary.h"

#include <exception>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace {

// Has no parent because it can run before any window exists. The box takes the application name as
// its title.
void ShowError(const std::exception& e) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromUtf8(e.what()));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillara Bonus Fonts"));
    SetHelpFileName(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("fontl.htm")));
    SetEventExceptionHandler([](QObject*, const std::exception& e) { ShowError(e); });
    std::unique_ptr<TForm2> form;
    // Building the form can throw. The error is shown and the program ends with 1 before any
    // window or event loop starts.
    try {
        form = std::make_unique<TForm2>(CatalogSettingsFile());
    } catch (const std::exception& e) {
        ShowError(e);
        return 1;
    }
    // A later copy has already asked the running copy to come forward and hidden its own form, so
    // it ends quietly with 0.
    if (form->ZVRunOnce1()->SecondInstance()) {
        return 0;
    }
    form->show();
    return QApplication::exec();
}
