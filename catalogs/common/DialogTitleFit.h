#pragma once

#include <QObject>

class QApplication;
class QWidget;

namespace catalogs {

// Keeps the dialogs of a program at least as wide as their titles, so that the
// window manager never has to cut a title short. Installed on the application,
// it widens each dialog as it is shown, whoever made it (the program's own, Qt's
// font and print dialogs, the locate dialog). Message boxes size themselves for
// their titles and are left alone.
class TDialogTitleFit : public QObject {
    Q_OBJECT
public:
    explicit TDialogTitleFit(QObject* parent = nullptr);

    // The width a window needs to show its whole title: the title in a bold form
    // of the window's font, and room for the title bar's icon and buttons.
    static int TitleWidth(const QWidget& window);
    // Makes window at least TitleWidth wide, now and when it is resized.
    static void FitToTitle(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs a TDialogTitleFit on application for the application's life.
void FitDialogsToTheirTitles(QApplication& application);

} // namespace catalogs
