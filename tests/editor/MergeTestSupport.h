#pragma once

#include "platform/db/Table.h"
#include "tests/carddoc/CardTestSupport.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace brevanto {

// Makes the table folder/name of kind type with one string column "Name" holding
// names, a record each.
void MakeNamesTable(const QString& folder, const QString& name, TTableType type, const QStringList& names);

// The "Name" of the current record of table; empty when closed or empty.
QString CurrentName(const TTable* table);

// A page object that shows the "Name" of the card's current merge record as text
// (taken up when the merge fields are refreshed).
class TMergeNameText : public TTestCardObject {
public:
    TMergeNameText();
    QString Shown;
    void RefreshText() override;
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
};

// Answers the next open or save dialogs with fileName (Cancel when empty) while
// it lives; counts them.
class TFileDialogAnswer {
public:
    explicit TFileDialogAnswer(const QString& fileName);
    ~TFileDialogAnswer();
    TFileDialogAnswer(const TFileDialogAnswer&) = delete;
    TFileDialogAnswer& operator=(const TFileDialogAnswer&) = delete;

    int Shown = 0;
};

namespace detail {
void PollForModalOf(std::function<bool(QWidget* dialog)> action, int triesLeft);
}

// Runs action once on the modal window of class TForm as soon as it is the active
// modal window; call it before the code that opens the window.
template <typename TForm>
void WhenModalOf(std::function<void(TForm&)> action) {
    detail::PollForModalOf(
        [action](QWidget* dialog) {
            auto* form = qobject_cast<TForm*>(dialog);
            if (!form)
                return false;
            action(*form);
            return true;
        },
        5000);
}

} // namespace brevanto
