/*
 * Checks that every form built on TDialog takes the application's font, and that with a 20-point
 * font each form is large enough that no visible control is clipped. Forms gives one factory per
 * form type; the prompt forms get a prompt text and placed buttons before being checked, as the
 * prompt dialogs would set them up. TApplicationFont swaps the application font for a scope and
 * puts the old one back. ExpectWhole measures one control against its form and its own text.
 */
#include "foundation/dialogs/Dialog.h"
#include "foundation/dialogs/InputDialog.h"
#include "foundation/dialogs/ListDlg.h"
#include "foundation/dialogs/NumberDlg.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/StringDlg.h"
#include "foundation/dialogs/WaitDlg.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace {

struct TFormCase {
    const char* name;
    // Called afresh in each test, so a form is built after the test has set the application font.
    std::function<std::unique_ptr<TDialog>()> make;
};

// A prompt form with a prompt and its three buttons, as the prompt dialogs set it up.
template <typename TForm>
std::unique_ptr<TDialog> PromptForm() {
    auto form = std::make_unique<TForm>();
    form->Prompt->setText(QStringLiteral("Type the new name of the catalogue:"));
    form->PlaceButtons(8, 121, 233);
    return form;
}

// The forms built on the dialog base.
std::vector<TFormCase> Forms() {
    return {
        {"TDialog", [] { return std::make_unique<TDialog>(); }},
        {"TStringDlg", PromptForm<TStringDlg>},
        {"TNumberDlg", PromptForm<TNumberDlg>},
        {"TInputDialog", PromptForm<TInputDialog>},
        {"TListDlg", PromptForm<TListDlg>},
        {"TWaitDlg",
         [] {
             auto form = std::make_unique<TWaitDlg>();
             form->WLabel->setText(QStringLiteral("Reading the catalogue"));
             return std::unique_ptr<TDialog>(std::move(form));
         }},
    };
}

// The application's font while it lives.
class TApplicationFont {
public:
    // The current font is saved in the initializer list, before setFont replaces it.
    explicit TApplicationFont(const QFont& font) : FSaved(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~TApplicationFont() { QApplication::setFont(FSaved); }
    // Copying is deleted so the saved font is restored exactly once.
    TApplicationFont(const TApplicationFont&) = delete;
    TApplicationFont& operator=(const TApplicationFont&) = delete;

private:
    QFont FSaved;
};

// Whether control shows whole: inside its window, and as large as its text needs.
void ExpectWhole(const QWidget& form, const QWidget& control) {
    // Maps the control's origin into form coordinates, so controls nested in other widgets are
    // compared with the form's own rectangle.
    const QRect place(control.mapTo(&form, QPoint()), control.size());
    EXPECT_TRUE(form.rect().contains(place)) << "outside the form";
    const QFontMetrics metrics(control.font());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        // TextShowMnemonic keeps a single "&" from being measured as a character; the icon width
        // is added because it shares the button face with the text.
        const int textWidth =
            metrics.size(Qt::TextShowMnemonic, button->text()).width() + button->iconSize().width();
        EXPECT_GE(button->width(), textWidth) << "button " << button->text().toStdString();
        EXPECT_GE(button->height(), metrics.height()) << "button " << button->text().toStdString();
    } else if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // A word-wrapped label needs the height its text takes at its present width; any other
        // label needs its minimum size hint.
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->minimumSizeHint().height();
        EXPECT_GE(label->height(), needed) << "label " << label->text().toStdString();
    } else if (qobject_cast<const QLineEdit*>(&control)) {
        EXPECT_GE(control.height(), control.minimumSizeHint().height()) << "edit";
    }
}

TEST(FormFontTest, FormsUseTheApplicationsFont) {
    for (const TFormCase& c : Forms()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TDialog> form = c.make();
        // The form and each descendant widget must match the application font, including widgets
        // the form creates itself.
        EXPECT_EQ(form->font(), QApplication::font());
        for (const QWidget* control : form->findChildren<QWidget*>())
            EXPECT_EQ(control->font(), QApplication::font()) << control->metaObject()->className();
    }
}

TEST(FormFontTest, WithALargeFontAFormGrowsSoThatNothingClips) {
    QFont large = QApplication::font();
    large.setPointSize(20);
    // Set before the forms are made and restored when the test ends.
    TApplicationFont font(large);
    for (const TFormCase& c : Forms()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TDialog> form = c.make();
        // Showing the form and processing events lets layout and resizing run before any geometry
        // is read.
        form->show();
        QApplication::processEvents();
        for (const QWidget* control : form->findChildren<QWidget*>()) {
            // Hidden controls are skipped, since they cannot clip.
            if (control->isVisibleTo(form.get()))
                ExpectWhole(*form, *control);
        }
        form->hide();
    }
}

} // namespace
