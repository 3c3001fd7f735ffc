/*
 * Checks StripMenuChars and ReplaceComponentTexts, which walks the objects under a root and
 * applies old/new text pairs to the texts of the components it handles. CardForm builds one
 * component of each kind showing "Card". The tests check which texts change, which kinds keep
 * their captions, how the skip list works, that shared actions change once and that a null root is
 * accepted.
 */
#include "foundation/winutil/ComponentTexts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

TEST(StripMenuCharsTest, AmpersandsAndPointsGo) {
    // Ampersands and points are both removed: "1.5 &&" loses the point and both ampersands,
    // leaving "15 ". An empty caption stays empty.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"&Open...", "Open"}, {"Save &As", "Save As"}, {"", ""}, {"1.5 &&", "15 "}, {"Plain", "Plain"}};
    for (const auto& [caption, expected] : cases)
        EXPECT_EQ(StripMenuChars(QString::fromLatin1(caption)), QString::fromLatin1(expected)) << caption;
}

// A prompt dialog component of the kind the dialogs unit has: its texts are
// properties.
class TPromptComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER FCaption)
    Q_PROPERTY(QString Prompt MEMBER FPrompt)

public:
    using QObject::QObject;
    // ReplaceComponentTexts cannot know this test type, so any change to these fields must come
    // through the Caption and Prompt properties.
    QString FCaption = QStringLiteral("Card Name");
    QString FPrompt = QStringLiteral("Name of the card:");
};

// A form with one component of every kind, each showing the word "Card".
class CardForm : public QWidget {
public:
    // Radio is a child of Group rather than of the form, and Radios is a plain QObject carrying a
    // string-list property. This way the walk has to reach nested widgets, menus under the menu
    // bar and objects that are not widgets.
    CardForm() {
        setWindowTitle(QStringLiteral("New Card"));
        auto* layout = new QVBoxLayout(this);
        Label = new QLabel(QStringLiteral("Card &type:"), this);
        Button = new QPushButton(QStringLiteral("Open Card"), this);
        Button->setToolTip(QStringLiteral("Opens a card"));
        Tool = new QToolButton(this);
        Tool->setText(QStringLiteral("Card"));
        Check = new QCheckBox(QStringLiteral("Card stock"), this);
        Check->setToolTip(QStringLiteral("Card hint"));
        Group = new QGroupBox(QStringLiteral("Card size"), this);
        Radio = new QRadioButton(QStringLiteral("Card radio"), Group);
        Tabs = new QTabWidget(this);
        // Page has no parent until addTab reparents it into the tab widget.
        Page = new QWidget;
        Page->setToolTip(QStringLiteral("Card page"));
        Tabs->addTab(Page, QStringLiteral("Card"));
        for (QWidget* w : std::initializer_list<QWidget*>{Label, Button, Tool, Check, Group, Tabs})
            layout->addWidget(w);
        Bar = new QMenuBar(this);
        FileMenu = Bar->addMenu(QStringLiteral("&Card"));
        Open = FileMenu->addAction(QStringLiteral("&Open Card..."));
        Open->setStatusTip(QStringLiteral("Open a card"));
        SubMenu = FileMenu->addMenu(QStringLiteral("Card tools"));
        Deep = SubMenu->addAction(QStringLiteral("Check card"));
        Prompt = new TPromptComponent(this);
        Radios = new QObject(this);
        Radios->setProperty("Items", QStringList{QStringLiteral("Card"), QStringLiteral("Other")});
    }

    QLabel* Label;
    QPushButton* Button;
    QToolButton* Tool;
    QCheckBox* Check;
    QGroupBox* Group;
    QRadioButton* Radio;
    QTabWidget* Tabs;
    QWidget* Page;
    QMenuBar* Bar;
    QMenu* FileMenu;
    QAction* Open;
    QMenu* SubMenu;
    QAction* Deep;
    TPromptComponent* Prompt;
    QObject* Radios;
};

// Pairs apply in order and are case-sensitive, so "Card" → "Document" and "card" → "document" are
// both needed: "Opens a card" changes only through the second pair.
const QStringList Olds = {QStringLiteral("Card"), QStringLiteral("card")};
const QStringList News = {QStringLiteral("Document"), QStringLiteral("document")};

// Titles, labels, button texts, tooltips, status tips, menu titles reached through the menu bar
// and submenu, properties and string-list items all change. The label keeps its '&' marker in
// place.
TEST(ReplaceComponentTextsTest, CaptionsAndHintsOfTheKindsThatChange) {
    CardForm form;
    ReplaceComponentTexts(&form, Olds, News);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("New Document"));
    EXPECT_EQ(form.Label->text(), QStringLiteral("Document &type:"));
    EXPECT_EQ(form.Button->text(), QStringLiteral("Open Document"));
    EXPECT_EQ(form.Button->toolTip(), QStringLiteral("Opens a document"));
    EXPECT_EQ(form.Tool->text(), QStringLiteral("Document"));
    EXPECT_EQ(form.Check->toolTip(), QStringLiteral("Document hint"));
    EXPECT_EQ(form.Page->toolTip(), QStringLiteral("Document page"));
    EXPECT_EQ(form.FileMenu->title(), QStringLiteral("&Document"));
    EXPECT_EQ(form.Open->text(), QStringLiteral("&Open Document..."));
    EXPECT_EQ(form.Open->statusTip(), QStringLiteral("Open a document"));
    EXPECT_EQ(form.SubMenu->title(), QStringLiteral("Document tools"));
    EXPECT_EQ(form.Deep->text(), QStringLiteral("Check document"));
    EXPECT_EQ(form.Prompt->FCaption, QStringLiteral("Document Name"));
    EXPECT_EQ(form.Prompt->FPrompt, QStringLiteral("Name of the document:"));
    EXPECT_EQ(form.Radios->property("Items").toStringList(),
              (QStringList{QStringLiteral("Document"), QStringLiteral("Other")}));
}

TEST(ReplaceComponentTextsTest, CheckBoxesGroupBoxesRadioButtonsAndTabsKeepTheirCaptions) {
    CardForm form;
    // The check box's tooltip changes, but the captions of check boxes, group boxes, radio buttons
    // and tabs stay as they were.
    ReplaceComponentTexts(&form, Olds, News);
    EXPECT_EQ(form.Check->text(), QStringLiteral("Card stock"));
    EXPECT_EQ(form.Group->title(), QStringLiteral("Card size"));
    EXPECT_EQ(form.Radio->text(), QStringLiteral("Card radio"));
    EXPECT_EQ(form.Tabs->tabText(0), QStringLiteral("Card"));
}

TEST(ReplaceComponentTextsTest, SkippedComponentsKeepTheirTextsButNotTheirChildren) {
    CardForm form;
    // The skip list protects only the texts of the listed objects. The form's title, FileMenu's
    // title and Button's texts stay, but Label under the form and Open and SubMenu under FileMenu
    // still change.
    ReplaceComponentTexts(&form, Olds, News, {&form, form.FileMenu, form.Button});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("New Card"));
    EXPECT_EQ(form.FileMenu->title(), QStringLiteral("&Card"));
    EXPECT_EQ(form.Button->text(), QStringLiteral("Open Card"));
    EXPECT_EQ(form.Button->toolTip(), QStringLiteral("Opens a card"));
    EXPECT_EQ(form.Label->text(), QStringLiteral("Document &type:"));
    EXPECT_EQ(form.Open->text(), QStringLiteral("&Open Document..."));
    EXPECT_EQ(form.SubMenu->title(), QStringLiteral("Document tools"));
}

TEST(ReplaceComponentTextsTest, ActionsSharedByMenusChangeOnce) {
    QWidget form;
    // The action is reachable twice: from the menu and from the form's own action list.
    auto* shared = new QAction(QStringLiteral("Card"), &form);
    auto* menu = new QMenu(&form);
    menu->addAction(shared);
    form.addAction(shared);
    // "Card" becomes "Card Card": a second replacement would show.
    ReplaceComponentTexts(&form, {QStringLiteral("Card")}, {QStringLiteral("Card Card")});
    EXPECT_EQ(shared->text(), QStringLiteral("Card Card"));
}

TEST(ReplaceComponentTextsTest, NullRootDoesNothing) {
    // Passes as long as the call returns.
    ReplaceComponentTexts(nullptr, Olds, News);
}

} // namespace

#include "ComponentTextsTest.moc"
