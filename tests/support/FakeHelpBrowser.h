#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Stands in for the desktop's browser while it lives: the help calls open
// helpFile and hand their addresses to this browser, which keeps them and answers
// whether it could show them. The errors that reach the application's exception
// handler meanwhile are kept too (the catalogs show those in their message box).
class TFakeHelpBrowser {
public:
    explicit TFakeHelpBrowser(const QString& helpFile);
    ~TFakeHelpBrowser();
    TFakeHelpBrowser(const TFakeHelpBrowser&) = delete;
    TFakeHelpBrowser& operator=(const TFakeHelpBrowser&) = delete;

    // A browser that does not work cannot be started: it shows nothing.
    void SetWorks(bool works) { FWorks = works; }

    // The addresses handed over, in order, and the anchor of the part whose page
    // the last one is (tests/support/HelpPage.h, HelpAnchorOpened).
    QList<QUrl> Opened;
    QString LastAnchor() const;
    // The messages of the errors that reached the exception handler.
    QStringList HandledErrors;

private:
    QString FHelpFile;
    bool FWorks = true;
};

// What the help says when the browser cannot be started (platform/help/Help.h).
QString HelpNotShownMessage(const QString& helpFile);
