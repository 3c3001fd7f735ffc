#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

class TPromptDlg;

// The settings every prompt component shares. Each prompt builds its form for one
// Execute, fills it from these, shows it, copies the result back and frees it.
//
// Caption and Prompt are properties of those names, so that the routine that
// replaces words in the texts of a window (foundation/winutil/ComponentTexts.h)
// finds them.
class TCustomDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Prompt READ Prompt WRITE SetPrompt)
public:
    explicit TCustomDialog(QObject* owner = nullptr);

    // Title of the dialog window.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption) { FCaption = caption; }
    // Help topic of the dialog; 0 means no Help button.
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int context) { FHelpContext = context; }
    QIcon Icon() const { return FIcon; }
    void SetIcon(const QIcon& icon) { FIcon = icon; }
    // No Cancel button and no boxes in the title bar.
    bool NoCancel() const { return FNoCancel; }
    void SetNoCancel(bool on) { FNoCancel = on; }
    // Text of the prompt label.
    QString Prompt() const { return FPrompt; }
    void SetPrompt(const QString& prompt) { FPrompt = prompt; }

protected:
    // The frame of every Execute: no-cancel, caption, prompt, help context and icon.
    void PrepareForm(TPromptDlg& form) const;
    // The buttons of the text and number prompts, placed by help context and Cancel.
    void PlaceTableButtons(TPromptDlg& form) const;

private:
    QString FCaption;
    int FHelpContext = 0;
    QIcon FIcon;
    bool FNoCancel = false;
    QString FPrompt;
};
