/*
 * Repeats the file dialog until the user cancels or chooses a name for which NewFileProblem
 * reports nothing. Each problem is shown together with the advice to choose a writable folder.
 */
#include "foundation/database/NewTableName.h"

#include "foundation/winutil/MessageBoxes.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/rtl/AtomicFile.h"

bool ChooseNewTableName(TFileDialog& dialog, QWidget* parent, int helpContext) {
    for (;;) {
        if (!dialog.Execute(parent))
            return false;
        const QString problem = NewFileProblem(dialog.FileName);
        if (problem.isEmpty())
            return true;
        ErrorBox(problem + QStringLiteral(".\n") + QString::fromLatin1(SChooseWritableFolder), helpContext);
    }
}
