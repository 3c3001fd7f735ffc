// The thumbnail viewer Ombrix32. An optional first argument names the folder to
// show; without it the program folder is shown.
#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/Application.h"
#include "viewer/ThumbnailForm.h"

#include <exception>

#include <QFileInfo>
#include <QStringList>

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    QString folder;
    try {
        // The folder on the command line is taken before the program folder
        // becomes the current one, so that a relative name means what the user
        // typed.
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1)
            folder = QFileInfo(arguments.at(1)).absoluteFilePath();
        InitProgramDir();
    } catch (const std::exception& e) {
        TApplication::ShowException(e);
        return 1;
    }
    ombrix::TThumbnailForm form(folder);
    form.show();
    return QApplication::exec();
}
