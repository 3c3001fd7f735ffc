#pragma once

#include "platform/filedialog/FileDialog.h"

#include <functional>
#include <utility>

#include <QString>
#include <QStringList>

// Answers the file dialogs while it lives, one name a dialog, in order: an empty
// name, and every dialog after the last name, cancels. BeforeAnswer, when set,
// runs as each dialog shows, with its number (from 1).
class TFileDialogAnswers {
public:
    explicit TFileDialogAnswers(QStringList names) : FNames(std::move(names)) {
        TFileDialog::SetHook([this](TFileDialog& dialog) {
            ++Shown;
            if (BeforeAnswer)
                BeforeAnswer(Shown);
            dialog.FileName = FNames.value(Shown - 1);
            return !dialog.FileName.isEmpty();
        });
    }
    ~TFileDialogAnswers() { TFileDialog::SetHook(nullptr); }
    TFileDialogAnswers(const TFileDialogAnswers&) = delete;
    TFileDialogAnswers& operator=(const TFileDialogAnswers&) = delete;

    int Shown = 0;
    std::function<void(int shown)> BeforeAnswer;

private:
    QStringList FNames;
};
