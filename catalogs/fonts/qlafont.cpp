// The font catalog program qlafont.
#include "catalogs/common/DialogTitleFit.h"
#include "catalogs/fonts/FontCatalog.h"
#include "catalogs/fonts/FontSearchForm.h"
#include "catalogs/fonts/SingleInstanceGuard.h"
#include "platform/help/Help.h"
#include "platform/rtl/EventBoundary.h"

#include <exception>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace qlafont {

namespace {

void ShowError(const std::exception& e) {
    QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromUtf8(e.what()));
}

} // namespace

} // namespace qlafont

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Set before the form is built: the single-instance guard starts its AppName from this name,
    // and every error box uses it as its title.
    QApplication::setApplicationName(QStringLiteral("Quillara Bonus Fonts"));
    catalogs::FitDialogsToTheirTitles(application);
    SetHelpFileName(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("fontl.htm")));
    SetEventExceptionHandler([](QObject*, const std::exception& e) { qlafont::ShowError(e); });
    std::unique_ptr<qlafont::TFontSearchForm> form;
    try {
        // Errors from building the form are shown, and the program ends with 1 before any window
        // appears.
        form = std::make_unique<qlafont::TFontSearchForm>(qlafont::CatalogSettingsFile());
    } catch (const std::exception& e) {
        qlafont::ShowError(e);
        return 1;
    }
    // True for a later copy. The guard has asked the running copy to come forward and shrunk this
    // form off screen, so the program ends with 0 without showing it.
    if (form->ZVRunOnce1()->SecondInstance()) {
        return 0;
    }
    form->show();
    return QApplication::exec();
}
