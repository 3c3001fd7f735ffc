// Every place where text the user types ends in a document or a table, against
// texts of several scripts: a letter the target cannot hold is refused where it
// is typed, naming exactly those letters, and nothing changes; text it holds is
// kept letter for letter through saving and reading again.
#include "carddoc/CardFile.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/dialogs/FieldForm.h"
#include "carddoc/dialogs/PropertiesDialogs.h"
#include "carddoc/dialogs/PropertyBarCode.h"
#include "carddoc/dialogs/PropertyHeadline.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/Replacement.h"
#include "editor/forms/FillInForm.h"
#include "editor/forms/FormCommands.h"
#include "editor/forms/PersonalizeForm.h"
#include "editor/merge/EditDBForm.h"
#include "editor/newdoc/CardCategories.h"
#include "editor/newdoc/Wizard.h"
#include "editor/newdoc/WizardDocument.h"
#include "editor/tools/SpeechTextSink.h"
#include "editor/web/WebLink.h"
#include "foundation/database/DatabaseDialog.h"
#include "foundation/database/EditDatabaseForm.h"
#include "foundation/database/FieldEditForm.h"
#include "foundation/database/FieldGrid.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"
#include "platform/db/Table.h"
#include "platform/db/controls/DBEdit.h"
#include "platform/db/controls/DBGrid.h"
#include "platform/db/controls/DBMemo.h"
#include "platform/db/controls/DBMessages.h"
#include "platform/db/core/CodePages.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/core/Field.h"
#include "tests/editor/MergeTestSupport.h"
#include "tests/foundation/database/DatabaseTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TypeLetters.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace brevanto {

namespace {

constexpr int WindowsWestern = 1252;
constexpr int WindowsCyrillic = 1251;
// The wizard's page of a poster's texts.
constexpr int PosterTextsPage = 8;

// What each target had before the text was typed.
const QString Former = QStringLiteral("Former");

// A typed text and the letters of it that each kind of target cannot hold (a
// UTF-8 table holds them all).
struct TTypedText {
    const char* Text;
    const char* NotInWestern;
    const char* NotInCyrillic;
};

const std::vector<TTypedText>& TypedTexts() {
    static const std::vector<TTypedText> texts = {
        {"Zoë & Иван", "И, в, а, н", "ë"},
        {"Привет", "П, р, и, в, е, т", ""},
        {"山田", "山, 田", "山, 田"},
        {"Łódź", "Ł, ź", "Ł, ó, ź"},
        {"Café", "", "é"},
    };
    return texts;
}

// What typing at a place and confirming did.
struct TTyped {
    // The dialog stayed open (a data-aware control kept the text typed, unposted).
    bool StayedOpen = false;
    // The focus was back in the field the text was typed into.
    bool FocusInField = false;
    // The target's text once saved and read again; Former when nothing changed.
    QString Kept;
};

class TypingPlacesTest;

// A place where text is typed: where its text goes, and how to type there and confirm.
struct TTypingPlace {
    const char* Name;
    int CodePage;
    bool Table;
    std::function<TTyped(TypingPlacesTest&, const QString& text)> Type;
};

// Types text into field, replacing its text, as the user would.
void TypeInto(QWidget* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->selectAll();
    TypeLetters(field, text);
}

// Clicks button, which takes the focus as a click does, and lets the dialog act.
void Click(QAbstractButton* button) {
    button->setFocus(Qt::MouseFocusReason);
    button->click();
    QApplication::processEvents();
}

// Confirms the dialog with ok; notes whether it stayed open with the focus back
// in field, and then ends it with cancel.
void Confirm(QWidget& dialog, QAbstractButton* ok, QWidget* field, QAbstractButton* cancel, TTyped& typed) {
    Click(ok);
    typed.StayedOpen = dialog.isVisible();
    typed.FocusInField = field->hasFocus();
    if (typed.StayedOpen)
        Click(cancel);
}

class TypingPlacesTest : public CardModelTest {
public:
    // A card of one panel shown in a document window; each call starts anew.
    TCard& NewCard() {
        FCard.reset();
        Main.Forms.clear();
        FCard = std::make_unique<TCard>(TCardLayout::Poster, ctPoster);
        FCard->Add(std::make_unique<TCardPage>(TCardLayout::Poster));
        FCard->LayoutPages();
        Main.Show(FCard.get());
        return *FCard;
    }

    template <class T>
    T& Place(std::unique_ptr<T> obj) {
        T& placed = *obj;
        FCard->GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
        return placed;
    }

    // card saved as a document and read again.
    std::unique_ptr<TCard> Reloaded(const TCard& card) {
        const QString file = Dir.File(QStringLiteral("TYPED.DTP"));
        SaveCardFile(file, card);
        return LoadCardFile(file);
    }

    // The first object of class T on the card.
    template <class T>
    static T* FirstOf(const TCard& card) {
        for (int32_t p = 0; p < card.Count(); ++p) {
            const TCardPage* page = card.GetPage(p);
            for (int32_t n = 0; n < page->Count(); ++n) {
                const TCardPanel* panel = page->GetPanel(n);
                for (int32_t i = 0; i < panel->Count(); ++i) {
                    if (auto* found = dynamic_cast<T*>(panel->GetItem(i)))
                        return found;
                }
            }
        }
        return nullptr;
    }

    // A Paradox table "PEOPLE.DB" of the code page with one record: Name (a
    // string) and Notes (a memo), both Former; open, with a data source.
    TTable& OpenPeople(int codePage) {
        Source.reset();
        People.reset();
        QFile::remove(Dir.File(QStringLiteral("PEOPLE.DB")));
        QFile::remove(Dir.File(QStringLiteral("PEOPLE.MB")));
        MakeTable(Dir.Path(), QStringLiteral("PEOPLE.DB"), TTableType::ttParadox,
                  {{QStringLiteral("Name"), TFieldType::ftString, 40, {Former}},
                   {QStringLiteral("Notes"), TFieldType::ftMemo, 10, {Former}}},
                  codePage);
        People = std::make_unique<TTable>();
        People->SetDatabaseName(Dir.Path());
        People->SetTableName(QStringLiteral("PEOPLE.DB"));
        People->Open();
        Source = std::make_unique<TDataSource>();
        Source->SetDataSet(People.get());
        return *People;
    }

    // The column of the table's record once it is closed and opened again.
    QString StoredPeople(int column) {
        Source.reset();
        People.reset();
        return RecordTexts(Dir.Path(), QStringLiteral("PEOPLE.DB")).at(0).value(column);
    }

    // Text typed into a data-aware control of a window over the table, the
    // control then left for another; posted when the control took it.
    template <class TControl>
    TTyped TypeIntoFieldControl(int codePage, const char* field, int column, const QString& text) {
        TTable& table = OpenPeople(codePage);
        TTyped typed;
        {
            QWidget window;
            auto* control = new TControl(&window);
            control->SetDataSource(Source.get());
            control->SetDataField(QString::fromLatin1(field));
            auto* other = new QLineEdit(&window);
            other->move(0, 100);
            if (!ShowActive(&window)) {
                ADD_FAILURE() << "the window did not become active";
                return typed;
            }
            TypeInto(control, text);
            other->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            typed.FocusInField = control->hasFocus();
            // Refused: the text typed stays in the control, not written into the field.
            typed.StayedOpen = TypedText(control) == text &&
                               table.FieldByName(QString::fromLatin1(field))->AsString() != text;
            if (typed.StayedOpen)
                table.Cancel();
            else
                table.Post();
        }
        typed.Kept = StoredPeople(column);
        return typed;
    }

    static QString TypedText(const QWidget* control) {
        if (const auto* line = qobject_cast<const QLineEdit*>(control))
            return line->text();
        return qobject_cast<const QPlainTextEdit*>(control)->toPlainText();
    }

    std::unique_ptr<TCard> FCard;
    std::unique_ptr<TTable> People;
    std::unique_ptr<TDataSource> Source;
    // The fixture's own, for the places.
    FakeMainForm& MainWindow() { return Main; }
    TempDir& Folder() { return Dir; }

protected:
    void SetUp() override {
        CardModelTest::SetUp();
        RegisterPropertiesDialogs();
        SetHeadlinePresetsFile([this] { return Dir.File(QStringLiteral("PRESETS.INI")); });
        InstallPersonalizeForm();
        SetDBMessageHook([this](const TDBMessage& message) {
            Messages.append(message.Text);
            return true;
        });
    }
    void TearDown() override {
        SetDBMessageHook({});
        SetPersonalizeDialogFactory({});
        SetHeadlinePresetsFile({});
        for (std::type_index kind :
             {std::type_index(typeid(THeadlineObject)), std::type_index(typeid(TBarCodeObject)),
              std::type_index(typeid(TFieldObject))})
            RemovePropertiesEditor(kind);
        Source.reset();
        People.reset();
        FCard.reset();
        Main.Forms.clear();
        CardModelTest::TearDown();
    }
};

TTyped TypeIntoPersonalizePrompt(TypingPlacesTest& t, const QString& text) {
    t.NewCard();
    auto& headline = t.Place(std::make_unique<THeadlineObject>(false, false));
    headline.SetText(QStringLiteral("Dear [Name]"));
    headline.ParseReplacements();
    headline.Replacements().GetItem(0)->SetText(Former);
    TTyped typed;
    WhenModalOf<TPersonalizeForm>([&](TPersonalizeForm& form) {
        TypeInto(form.PText, text);
        Confirm(form, form.OK, form.PText, form.Cancel, typed);
    });
    headline.Personalize();
    const auto again = t.Reloaded(*headline.GetCard());
    typed.Kept = TypingPlacesTest::FirstOf<THeadlineObject>(*again)->Replacements().GetItem(0)->GetText();
    return typed;
}

// Types text into the input of obj's properties dialog (a TForm) and confirms
// with OK; what the object holds once the card is read again is what kept gives.
template <class TForm, class TObject, class TInput>
TTyped TypeIntoPropertiesDialog(TypingPlacesTest& t, TObject& obj, TInput* TForm::*input, const QString& text,
                                const std::function<QString(const TObject&)>& kept) {
    TTyped typed;
    WhenModalOf<TForm>([&](TForm& form) {
        TypeInto(form.*input, text);
        Confirm(form, form.OK, form.*input, form.template findChild<TCancelButton*>(), typed);
    });
    obj.EditProperties();
    typed.Kept = kept(*TypingPlacesTest::FirstOf<TObject>(*t.Reloaded(*obj.GetCard())));
    return typed;
}

TTyped TypeIntoHeadlineDialog(TypingPlacesTest& t, const QString& text) {
    t.NewCard();
    auto& headline = t.Place(std::make_unique<THeadlineObject>(false, false));
    headline.SetText(Former);
    return TypeIntoPropertiesDialog<THeadlineForm, THeadlineObject>(
        t, headline, &THeadlineForm::HeadMemo, text, [](const THeadlineObject& h) { return h.Text(); });
}

TTyped TypeIntoBarCodeDialog(TypingPlacesTest& t, const QString& text) {
    t.NewCard();
    auto& barCode = t.Place(std::make_unique<TBarCodeObject>(false, false, bcCode128, true));
    barCode.SetData(Former);
    return TypeIntoPropertiesDialog<TBarCodeForm, TBarCodeObject>(
        t, barCode, &TBarCodeForm::EData, text, [](const TBarCodeObject& b) { return b.Data(); });
}

std::unique_ptr<TFieldObject> FieldNamed(const QString& name) {
    return std::make_unique<TFieldObject>(false, false, 15, true, 0, TFieldObject::TTextSettings{}, false,
                                          QString(), name);
}

TTyped TypeIntoFieldDialog(TypingPlacesTest& t, const QString& text) {
    t.NewCard();
    auto& field = t.Place(FieldNamed(Former));
    return TypeIntoPropertiesDialog<TFieldForm, TFieldObject>(
        t, field, &TFieldForm::EFieldName, text, [](const TFieldObject& f) { return f.FieldName(); });
}

TTyped TypeIntoFillIn(TypingPlacesTest& t, const QString& text) {
    t.NewCard();
    auto& field = t.Place(FieldNamed(QStringLiteral("Name")));
    field.SetValue(Former);
    TTyped typed;
    WhenModalOf<TFillInForm>([&](TFillInForm& form) {
        TypeInto(form.Edit, text);
        Confirm(form, form.OK, form.Edit, form.Cancel, typed);
    });
    FillInForm(t.MainWindow());
    typed.Kept = TypingPlacesTest::FirstOf<TFieldObject>(*t.Reloaded(*field.GetCard()))->Value();
    return typed;
}

TTyped TypeIntoLinkDialog(TypingPlacesTest& t, const QString& text) {
    t.NewCard();
    auto& headline = t.Place(std::make_unique<THeadlineObject>(false, false));
    headline.LinkType = ltFile;
    headline.LinkTarget = Former;
    TTyped typed;
    // A file is linked by its full path.
    WhenModalOf<TLinkTypeDlg>([&](TLinkTypeDlg& form) {
        TypeInto(form.FileEdit, QLatin1Char('/') + text);
        Confirm(form, form.OKBtn, form.FileEdit, form.CancelBtn, typed);
    });
    TLinkType type = headline.LinkType;
    QString target = headline.LinkTarget;
    if (EditLinkProperties(type, target, 0, 0))
        headline.LinkTarget = target;
    typed.Kept = TypingPlacesTest::FirstOf<THeadlineObject>(*t.Reloaded(*headline.GetCard()))->LinkTarget;
    if (typed.Kept.startsWith(QLatin1Char('/')))
        typed.Kept.remove(0, 1);
    return typed;
}

// The poster's text page of the new-document wizard: Next refuses there; the
// document made from the answers keeps the text.
template <class TField>
TTyped TypeIntoPosterWizard(TypingPlacesTest& t, TField* TWizardForm::*field, const QString& text) {
    TTyped typed;
    TWizardForm wizard(nullptr, ctPoster, false);
    WhenModalOf<TWizardForm>([&](TWizardForm& form) {
        TypeInto(form.*field, text);
        Click(form.Next);
        typed.StayedOpen = form.CurrentPage() == PosterTextsPage;
        typed.FocusInField = (form.*field)->hasFocus();
        if (typed.StayedOpen) {
            Click(form.Cancel);
            return;
        }
        while (form.Next->isEnabled())
            Click(form.Next);
        Click(form.BCreate);
    });
    if (!wizard.Execute()) {
        typed.Kept = Former;
        return typed;
    }
    const auto card = BuildWizardDocument(ctPoster, TCardLayout::Poster, wizard.Answers());
    const auto again = t.Reloaded(*card);
    for (int32_t i = 0; i < again->GetPage(0)->GetPanel(0)->Count(); ++i) {
        const auto* headline = dynamic_cast<THeadlineObject*>(again->GetPage(0)->GetPanel(0)->GetItem(i));
        if (headline && !headline->Text().isEmpty())
            typed.Kept = headline->Text();
    }
    return typed;
}

// The structure dialog renames the table's first field.
TTyped TypeIntoStructureDialog(TypingPlacesTest& t, const QString& text) {
    MakeTable(t.Folder().Path(), QStringLiteral("NAMES.DB"), TTableType::ttParadox,
              {{Former, TFieldType::ftString, 20, {QStringLiteral("x")}}});
    TTable table;
    table.SetDatabaseName(t.Folder().Path());
    table.SetTableName(QStringLiteral("NAMES.DB"));
    table.Open();
    TDatabaseDialog dialog;
    dialog.SetDataSet(&table);
    TTyped typed;
    WhenModalOf<TEditDatabaseForm>([&](TEditDatabaseForm& form) {
        form.FieldGrid->SetRow(0);
        WhenModalOf<TFieldEditForm>([&](TFieldEditForm& editor) {
            TypeInto(editor.EFieldName, text);
            Confirm(editor, editor.BOK, editor.EFieldName, editor.BCancel, typed);
        });
        form.BChange->click();
        Click(typed.StayedOpen ? form.Cancel : form.BCreate);
    });
    dialog.Execute();
    table.Close();
    typed.Kept = FieldSummary(t.Folder().Path(), QStringLiteral("NAMES.DB")).value(0).section(u':', 0, 0);
    return typed;
}

// The Edit Database grid: the text typed into the first cell, Close posts it.
TTyped TypeIntoEditDatabaseGrid(TypingPlacesTest& t, int codePage, const QString& text) {
    t.OpenPeople(codePage);
    TTyped typed;
    {
        TEditDBForm form(t.Source.get());
        // Typing into the grid needs the focus, which the active window has.
        WhenModalShown([&](QWidget*) {
            TEditDBForm& dialog = form;
            TDBGrid* grid = dialog.EditGrid;
            grid->setFocus();
            grid->setCurrentIndex(grid->GridModel()->index(0, 0));
            // The first key opens the cell's editor, which takes the rest.
            TypeLetters(grid, text.left(1));
            QWidget* editor = QApplication::focusWidget();
            TypeLetters(editor, text.mid(1));
            // Close by its key (Alt+C): the cell keeps the focus.
            dialog.OK->click();
            QApplication::processEvents();
            typed.StayedOpen = dialog.isVisible();
            typed.FocusInField = editor->hasFocus() && qobject_cast<QLineEdit*>(editor)->text() == text;
            if (typed.StayedOpen) {
                // Esc takes the cell's text back; then nothing is left to post.
                QTest::keyClick(editor, Qt::Key_Escape);
                dialog.OK->click();
                QApplication::processEvents();
            }
        });
        form.ShowModal();
    }
    typed.Kept = t.StoredPeople(0);
    return typed;
}

std::vector<TTypingPlace> DocumentPlaces() {
    return {
        {"Personalize prompt", WindowsWestern, false, TypeIntoPersonalizePrompt},
        {"headline dialog", WindowsWestern, false, TypeIntoHeadlineDialog},
        {"bar code dialog", WindowsWestern, false, TypeIntoBarCodeDialog},
        {"field dialog", WindowsWestern, false, TypeIntoFieldDialog},
        {"form fill-in", WindowsWestern, false, TypeIntoFillIn},
        {"link dialog", WindowsWestern, false, TypeIntoLinkDialog},
        {"wizard's poster headline", WindowsWestern, false,
         [](TypingPlacesTest& t, const QString& text) {
             return TypeIntoPosterWizard(t, &TWizardForm::EPHeadline, text);
         }},
        {"wizard's poster text", WindowsWestern, false,
         [](TypingPlacesTest& t, const QString& text) {
             return TypeIntoPosterWizard(t, &TWizardForm::EPText, text);
         }},
        {"structure dialog's field name", WindowsWestern, false, TypeIntoStructureDialog},
    };
}

std::vector<TTypingPlace> TablePlaces() {
    std::vector<TTypingPlace> places;
    for (const auto& [page, name] : std::vector<std::pair<int, const char*>>{
             {WindowsWestern, "Windows-1252"}, {WindowsCyrillic, "Windows-1251"}, {Utf8CodePage, "UTF-8"}}) {
        const int codePage = page;
        places.push_back(
            {"Edit Database grid", codePage, true, [codePage](TypingPlacesTest& t, const QString& text) {
                 return TypeIntoEditDatabaseGrid(t, codePage, text);
             }});
        places.push_back(
            {"data-aware edit", codePage, true, [codePage](TypingPlacesTest& t, const QString& text) {
                 return t.TypeIntoFieldControl<TDBEdit>(codePage, "Name", 0, text);
             }});
        places.push_back(
            {"data-aware memo", codePage, true, [codePage](TypingPlacesTest& t, const QString& text) {
                 return t.TypeIntoFieldControl<TDBMemo>(codePage, "Notes", 1, text);
             }});
        (void)name;
    }
    return places;
}

QString Refusal(const TTypingPlace& place, const QString& letters) {
    const char* format = place.Table
                             ? "This table cannot store these letters: %1. Please type the text without them."
                             : "These letters cannot be saved: %1. Please type the text without them.";
    return QString::fromUtf8(format).arg(letters);
}

TEST_F(TypingPlacesTest, EveryPlaceRefusesWhatItsTargetCannotHoldAndKeepsTheRest) {
    std::vector<TTypingPlace> places = DocumentPlaces();
    for (TTypingPlace& place : TablePlaces())
        places.push_back(std::move(place));
    for (const TTypingPlace& place : places) {
        for (const TTypedText& typed : TypedTexts()) {
            const QString text = QString::fromUtf8(typed.Text);
            const QString lost = QString::fromUtf8(place.CodePage == WindowsWestern    ? typed.NotInWestern
                                                   : place.CodePage == WindowsCyrillic ? typed.NotInCyrillic
                                                                                       : "");
            SCOPED_TRACE(testing::Message()
                         << place.Name << " (code page " << place.CodePage << "): \"" << typed.Text << '"');
            Messages.clear();
            const TTyped result = place.Type(*this, text);
            if (lost.isEmpty()) {
                EXPECT_FALSE(result.StayedOpen);
                EXPECT_EQ(Messages, QStringList());
                EXPECT_EQ(result.Kept, text);
            } else {
                EXPECT_TRUE(result.StayedOpen);
                EXPECT_TRUE(result.FocusInField);
                EXPECT_EQ(Messages, QStringList{Refusal(place, lost)});
                EXPECT_EQ(result.Kept, Former);
            }
        }
    }
}

// A UTF-8 table holds every letter, but a letter outside ASCII takes more than
// one of a field's bytes: a text that fits the field in letters but not in bytes
// is refused rather than cut short.
TEST_F(TypingPlacesTest, TextLongerThanItsFieldInBytesIsRefusedNotCut) {
    const QString text = QString(25, QChar(0x0416)); // 25 letters, 50 bytes
    const TTyped result = TypeIntoEditDatabaseGrid(*this, Utf8CodePage, text);
    EXPECT_TRUE(result.StayedOpen);
    EXPECT_TRUE(result.FocusInField);
    EXPECT_EQ(Messages, QStringList{QStringLiteral(
                            "The field Name holds 40 bytes, and this text takes 50 (letters outside ASCII take "
                            "more than one byte each). Please shorten the text.")});
    EXPECT_EQ(result.Kept, Former);
}

// With letters typed that the document cannot keep, Cancel, Escape and the
// close box close each dialog at once, with no message, leaving the object as
// it was.
TEST_F(TypingPlacesTest, CancelEscapeAndTheCloseBoxCloseWithRefusedLettersTyped) {
    struct TWay {
        const char* Name;
        std::function<void(QDialog& dialog, QWidget* field, QAbstractButton* cancel)> End;
    };
    const std::vector<TWay> ways = {
        {"Cancel", [](QDialog&, QWidget*, QAbstractButton* cancel) { Click(cancel); }},
        {"Escape",
         [](QDialog&, QWidget* field, QAbstractButton*) { QTest::keyClick(field, Qt::Key_Escape); }},
        {"close box", [](QDialog& dialog, QWidget*, QAbstractButton*) { dialog.close(); }},
    };
    const QString text = QString::fromUtf8("Привет");
    MakeTable(Dir.Path(), QStringLiteral("NAMES.DB"), TTableType::ttParadox,
              {{Former, TFieldType::ftString, 20, {QStringLiteral("x")}}});
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.Name);
        Messages.clear();
        NewCard();
        auto& headline = Place(std::make_unique<THeadlineObject>(false, false));
        headline.SetText(QStringLiteral("Dear [Name]"));
        headline.ParseReplacements();
        auto& barCode = Place(std::make_unique<TBarCodeObject>(false, false, bcCode128, true));
        barCode.SetData(Former);
        auto& field = Place(FieldNamed(Former));
        std::vector<std::string> closed;
        const auto end = [&](const char* name, QDialog& dialog, QWidget* input, QAbstractButton* cancel) {
            TypeInto(input, text);
            way.End(dialog, input, cancel);
            QApplication::processEvents();
            if (!dialog.isVisible())
                closed.push_back(name);
        };
        WhenModalOf<THeadlineForm>([&](THeadlineForm& form) {
            end("headline", form, form.HeadMemo, form.findChild<TCancelButton*>());
        });
        EXPECT_FALSE(headline.EditProperties());
        WhenModalOf<TPersonalizeForm>(
            [&](TPersonalizeForm& form) { end("personalize", form, form.PText, form.Cancel); });
        EXPECT_FALSE(headline.Personalize());
        WhenModalOf<TBarCodeForm>(
            [&](TBarCodeForm& form) { end("bar code", form, form.EData, form.Cancel); });
        EXPECT_FALSE(barCode.EditProperties());
        WhenModalOf<TFieldForm>([&](TFieldForm& form) { end("field", form, form.EFieldName, form.Cancel); });
        EXPECT_FALSE(field.EditProperties());
        WhenModalOf<TFillInForm>([&](TFillInForm& form) { end("fill-in", form, form.Edit, form.Cancel); });
        FillInForm(Main);
        WhenModalOf<TLinkTypeDlg>([&](TLinkTypeDlg& form) {
            form.FileRadio->click();
            end("link", form, form.FileEdit, form.CancelBtn);
        });
        TLinkType type = ltNone;
        QString target;
        EXPECT_FALSE(EditLinkProperties(type, target, 0, 0));
        TWizardForm wizard(nullptr, ctPoster, false);
        WhenModalOf<TWizardForm>([&](TWizardForm& form) { end("wizard", form, form.EPText, form.Cancel); });
        EXPECT_FALSE(wizard.Execute());
        TTable table;
        table.SetDatabaseName(Dir.Path());
        table.SetTableName(QStringLiteral("NAMES.DB"));
        table.Open();
        TDatabaseDialog structure;
        structure.SetDataSet(&table);
        WhenModalOf<TEditDatabaseForm>([&](TEditDatabaseForm& form) {
            form.FieldGrid->SetRow(0);
            WhenModalOf<TFieldEditForm>([&](TFieldEditForm& editor) {
                end("structure's field", editor, editor.EFieldName, editor.BCancel);
            });
            form.BChange->click();
            Click(form.Cancel);
        });
        EXPECT_FALSE(structure.Execute());
        table.Close();
        EXPECT_EQ(closed, (std::vector<std::string>{"headline", "personalize", "bar code", "field", "fill-in",
                                                    "link", "wizard", "structure's field"}));
        EXPECT_EQ(FieldSummary(Dir.Path(), QStringLiteral("NAMES.DB")), QStringList{"Former:String:20"});
        EXPECT_EQ(Messages, QStringList());
        EXPECT_EQ(headline.Text(), "Dear [Name]");
        EXPECT_EQ(headline.Replacements().GetItem(0)->GetText(), QString());
        EXPECT_EQ(barCode.Data(), Former);
        EXPECT_EQ(field.FieldName(), Former);
        EXPECT_EQ(field.Value(), QString());
    }
}

// Text dictated into the Personalize prompt and text pasted into the fill-in
// are checked when the dialog is confirmed, as typed text is.
TEST_F(TypingPlacesTest, DictatedAndPastedTextIsCheckedAsTypedTextIs) {
    NewCard();
    auto& headline = Place(std::make_unique<THeadlineObject>(false, false));
    headline.SetText(QStringLiteral("Dear [Name]"));
    headline.ParseReplacements();
    auto& field = Place(FieldNamed(Former));
    TTyped dictated;
    WhenModalOf<TPersonalizeForm>([&](TPersonalizeForm& form) {
        form.PText->setFocus();
        DeliverSpeechText(QString::fromUtf8("Привет"));
        Confirm(form, form.OK, form.PText, form.Cancel, dictated);
    });
    EXPECT_FALSE(headline.Personalize());
    QApplication::clipboard()->setText(QString::fromUtf8("Łódź"));
    TTyped pasted;
    WhenModalOf<TFillInForm>([&](TFillInForm& form) {
        form.Edit->setFocus();
        form.Edit->paste();
        Confirm(form, form.OK, form.Edit, form.Cancel, pasted);
    });
    FillInForm(Main);
    EXPECT_TRUE(dictated.StayedOpen);
    EXPECT_TRUE(pasted.StayedOpen);
    EXPECT_EQ(
        Messages,
        (QStringList{QString::fromUtf8("These letters cannot be saved: П, р, и, в, е, т. Please type the "
                                       "text without them."),
                     QString::fromUtf8("These letters cannot be saved: Ł, ź. Please type the text without "
                                       "them.")}));
    EXPECT_EQ(headline.Replacements().GetItem(0)->GetText(), QString());
    EXPECT_EQ(field.Value(), QString());
}

} // namespace

} // namespace brevanto
