/*
 * Tests the dialog for choosing an address book. The home folder is pointed at a temporary folder,
 * and the dialog lists the address books it finds there, each with its count of cards.
 * TBrowseAnswer hooks the file dialogs behind the two browse buttons, answering with a given name
 * or cancelling and recording what was shown. Further tests check which entry is chosen, when OK
 * is enabled, and that closing with OK checks the chosen address book, while Cancel does not.
 */
#include "foundation/database/ChooseAddressBookForm.h"

#include "foundation/database/Address.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/filedialog/FileDialog.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Builds count version 4.0 cards, named Person 0 to Person count - 1.
QByteArray Cards(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Person " + QByteArray::number(i) + "\r\nEND:VCARD\r\n";
    return bytes;
}

// Holds the text of each entry of the Places list, in list order.
QStringList Choices(const TChooseAddressBookForm& form) {
    QStringList texts;
    for (int i = 0; i < form.Places->count(); ++i)
        texts.append(form.Places->item(i)->text());
    return texts;
}

// The file dialogs of the browse buttons, answered with the name given (none:
// Cancel) and noted.
class TBrowseAnswer {
public:
    // Installs a hook for every file dialog shown while this object lives. The hook records the
    // dialog's kind and filters, sets FileName to answer, and returns false for an empty answer,
    // which stands for Cancel.
    explicit TBrowseAnswer(const QString& answer) {
        TFileDialog::SetHook([this, answer](TFileDialog& dialog) {
            Folder = dynamic_cast<TFolderDialog*>(&dialog) != nullptr;
            Filter = dialog.Filter;
            QtFilters = dialog.QtNameFilters();
            ++Shown;
            dialog.FileName = answer;
            return !answer.isEmpty();
        });
    }
    // Removes the hook, so dialogs of later tests are not answered.
    ~TBrowseAnswer() { TFileDialog::SetHook(nullptr); }
    // Copying is deleted because the hook captures this.
    TBrowseAnswer(const TBrowseAnswer&) = delete;
    TBrowseAnswer& operator=(const TBrowseAnswer&) = delete;

    int Shown = 0;
    bool Folder = false;
    QString Filter;
    QStringList QtFilters;
};

// A home folder of the test's own, where the dialog looks.
class ChooseAddressBookFormTest : public testing::Test {
protected:
    QString HomeFile(const QString& name) const { return Dir.File("home/" + name); }

    TempDir Dir;
    // Declared after Dir, which it needs, so the dialog searches only this test's home folder.
    TScopedVariable Home{"HOME", QFile::encodeName(Dir.File("home"))};
};

TEST_F(ChooseAddressBookFormTest, ListsTheBooksFoundWithTheirCardsAndChoosesTheCurrentOne) {
    const QString documents = Dir.WriteFile("home/Documents/export.vcf", Cards(3));
    Dir.WriteFile("home/Contacts/a.vcf", Cards(1));
    Dir.WriteFile("home/Contacts/b.vcf", Cards(1));
    // The second argument is the current location, which becomes the chosen entry.
    TChooseAddressBookForm form(QString(), documents);
    EXPECT_EQ(form.windowTitle(), SChooseAddressBookTitle);
    EXPECT_EQ(form.HelpContext(), ChooseAddressBookHelpContext);
    EXPECT_TRUE(form.Notice->isHidden());
    EXPECT_TRUE(form.NothingFound->isHidden());
    EXPECT_EQ(Choices(form),
              (QStringList{HomeFile("Contacts") + " (folder, 2 cards)", documents + " (3 cards)"}));
    EXPECT_EQ(form.Location(), documents);
    EXPECT_TRUE(form.OK->isEnabled());
}

TEST_F(ChooseAddressBookFormTest, WithNothingFoundItSaysHowToMakeOne) {
    // A current location that does not exist is neither listed nor chosen.
    TChooseAddressBookForm form(QStringLiteral("Choose one."), HomeFile("gone.vcf"));
    EXPECT_FALSE(form.Notice->isHidden());
    EXPECT_EQ(form.Notice->text(), "Choose one.");
    EXPECT_FALSE(form.NothingFound->isHidden());
    EXPECT_EQ(form.NothingFound->text(), SNoAddressBooksFound);
    EXPECT_EQ(form.Places->count(), 0);
    EXPECT_TRUE(form.Location().isEmpty());
    EXPECT_FALSE(form.OK->isEnabled());
}

// A file or folder found by browsing stands first, chosen; a cancelled browse
// changes nothing.
TEST_F(ChooseAddressBookFormTest, BrowsingChoosesAFileOrAFolder) {
    const QString found = Dir.WriteFile("home/card.vcf", Cards(1));
    // The upper-case extension must still be accepted, since the Qt filter matches .vcf in any
    // case.
    const QString file = Dir.WriteFile("elsewhere/Contacts.VCF", Cards(30));
    Dir.WriteFile("folder/a.vcf", Cards(2));
    Dir.WriteFile("folder/b.vcf", Cards(1));
    // With no current location, the only address book found in the home folder is chosen.
    TChooseAddressBookForm form{QString(), QString()};
    ASSERT_EQ(form.Location(), found);
    {
        TBrowseAnswer cancel{QString()};
        form.BrowseFile->click();
        EXPECT_EQ(cancel.Shown, 1);
    }
    EXPECT_EQ(form.Location(), found);
    EXPECT_EQ(form.Places->count(), 1);
    {
        TBrowseAnswer browse(file);
        form.BrowseFile->click();
        EXPECT_FALSE(browse.Folder);
        EXPECT_EQ(browse.Filter, "vCard files (*.vcf)|*.vcf");
        EXPECT_EQ(browse.QtFilters, QStringList{"vCard files (*.vcf) (*.[vV][cC][fF])"});
    }
    EXPECT_EQ(form.Location(), file);
    EXPECT_EQ(form.Places->item(0)->text(), file + " (30 cards)");
    {
        TBrowseAnswer browse(Dir.File("folder"));
        form.BrowseFolder->click();
        EXPECT_TRUE(browse.Folder);
    }
    EXPECT_EQ(form.Location(), Dir.File("folder"));
    // Each browsed place goes first, and the folder counts its files' 2 + 1 = 3 cards.
    EXPECT_EQ(Choices(form), (QStringList{Dir.File("folder") + " (folder, 3 cards)", file + " (30 cards)",
                                          found + " (1 card)"}));
    {
        TBrowseAnswer again(file);
        form.BrowseFile->click();
    }
    EXPECT_EQ(form.Places->count(), 3) << "a place is listed once";
    EXPECT_EQ(form.Location(), file);
}

// OK takes only an address book that can be used; the error box says why.
TEST_F(ChooseAddressBookFormTest, OKRefusesAnAddressBookThatCannotBeUsed) {
    const QString empty = Dir.WriteFile("empty.vcf", QByteArray());
    const QString good = Dir.WriteFile("good.vcf", Cards(1));
    TChooseAddressBookForm form(QString(), empty);
    TMessageCapture messages;
    // OK on an unusable address book shows AddressBookProblem's message and leaves the dialog
    // open.
    form.done(mrOk);
    EXPECT_EQ(form.ModalResult(), mrNone) << "stays open";
    EXPECT_EQ(messages.Messages, QStringList{AddressBookProblem(empty)});
    {
        TBrowseAnswer browse(good);
        form.BrowseFile->click();
    }
    form.done(mrOk);
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_EQ(form.Location(), good);
    // The second, successful OK adds no message.
    EXPECT_EQ(messages.Messages.size(), 1);
}

TEST_F(ChooseAddressBookFormTest, CancelChecksNothing) {
    const QString empty = Dir.WriteFile("empty.vcf", QByteArray());
    TChooseAddressBookForm form(QString(), empty);
    TMessageCapture messages;
    // Closing with Cancel shows no message, even with an unusable address book chosen.
    form.done(mrCancel);
    EXPECT_EQ(form.ModalResult(), mrCancel);
    EXPECT_TRUE(messages.Messages.isEmpty());
}

} // namespace
