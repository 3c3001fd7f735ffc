#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/Headline.h"
#include "editor/merge/DatabaseCommands.h"
#include "editor/print/PrintPreview.h"
#include "editor/web/WebGen.h"
#include "foundation/database/Address.h"
#include "platform/db/Table.h"
#include "platform/gdi/Font.h"
#include "tests/editor/AddressListFixture.h"
#include "tests/editor/MergeTestSupport.h"
#include "tests/editor/PrintTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QTextLayout>
#include <QUrl>
#include <QWidget>

namespace brevanto {

namespace {

// The address label the wizard makes from the fields chosen: name, street, and
// the postal code before the city.
const QString AddressLabelText = QStringLiteral("<First> <Last>\r\n<Address>\r\n<Zip> <City>");

// The lines a label shows for the address.
QStringList LabelLines(const TAddress& address) {
    return {address.Name(), address.Address, address.Zip + u' ' + address.City};
}

// Lines as a test's message shows them: one a line, labels apart.
std::string Text(const QStringList& lines) {
    return lines.join(QStringLiteral("\n\n")).toStdString();
}

// A label as pdftotext reads it: its lines without the blanks at their ends.
QString PrintedLabel(const TAddress& address) {
    QStringList lines = LabelLines(address);
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join(u'\n');
}

// Whether the font, or the fonts Qt falls back to, has a glyph for every
// character of text.
bool HasEveryGlyph(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        if (glyphs.contains(0u))
            return false;
    }
    return true;
}

// The wizard's label headline: Arial 10, centred on the label.
std::unique_ptr<THeadlineObject> AddressHeadline() {
    return THeadlineObject::CreateSimple(true, true, 0, true, 0, QStringLiteral("Arial"), 10, clBlack, {},
                                         AddressLabelText, taCenter, 0, true);
}

// A headline that notes the lines it shows each time it is drawn.
class TLoggedHeadline : public THeadlineObject {
public:
    explicit TLoggedHeadline(QStringList& log) : THeadlineObject(true, true), FLog(log) {
        AddressHeadline()->AssignTo(*this);
    }

    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override {
        FLog.append(GetHeadlineText().Lines().join(u'\n'));
        THeadlineObject::Draw(canvas, dx, dy, mode);
    }

private:
    QStringList& FLog;
};

// The merge label test: an address label sheet of 30 labels (3 x 10, the
// geometry of Avery 5160) with the wizard's address headline, connected to the
// address list through the Database menu as a user does.
class AddressLabelTest : public CardPdfPrintTest {
protected:
    // The sheet, shown in a document window, with headline on its label.
    std::unique_ptr<TCard> MakeAddressSheet(std::unique_ptr<THeadlineObject> headline) {
        auto card = MakeLabelCard();
        TCardPanel& panel = *card->GetPage(0)->GetPanel(0);
        Headline = headline.get();
        panel.AddObject(std::move(headline));
        Headline->SetBounds(TRect{50, 0, panel.Size().X - 50, panel.Size().Y});
        Headline->Realign();
        Main.Show(card.get());
        return card;
    }

    // Database > Connect, the file chosen in the open dialog.
    void Connect(const QString& fileName) {
        TFileDialogAnswer answer(fileName);
        Commands.UpdateActions();
        Commands.ADatabaseConnect->trigger();
    }

    void Trigger(QAction* action) {
        Commands.UpdateActions();
        action->trigger();
    }

    QWidget Host;
    TDatabaseCommands Commands{nullptr, &Host};
    THeadlineObject* Headline = nullptr;
};

struct TLabelFormCase {
    TAddressListForm Form;
    TTableType Type;
};

bool IsAddressBook(TAddressListForm form) {
    return form == TAddressListForm::VCardFile || form == TAddressListForm::VCardFolder;
}

void PrintTo(const TLabelFormCase& c, std::ostream* os) {
    *os << AddressFormName(c.Form).toStdString();
}

class AddressLabelFormTest : public AddressLabelTest, public ::testing::WithParamInterface<TLabelFormCase> {};

// Each record on screen (the text the headline shows while the Database menu
// walks the records) and on paper: pdftotext finds every label whole, as a
// block of its lines, none missing and none twice, and no line wider than the
// box its headline has on the screen, where it would be cut.
TEST_P(AddressLabelFormTest, EveryLabelShowsAndPrintsItsAddressWithAllItsLetters) {
    const TLabelFormCase c = GetParam();
    const QString file = WriteAddressList(c.Form, Dir.File(QStringLiteral("addresses")));
    const std::vector<TAddress> expected = AddressListAsWritten(c.Form);
    auto card = MakeAddressSheet(AddressHeadline());

    if (IsAddressBook(c.Form)) {
        // The address book chosen before; Connect to Address Book copies it.
        SetAddressBookLocation(file);
        Trigger(Commands.ADatabaseConnectAddressBook);
        SetAddressBookLocation(QString());
    } else {
        Connect(file);
    }

    ASSERT_TRUE(card->Database() && card->Database()->Active()) << file.toStdString();
    ASSERT_EQ(card->Database()->TableType(), c.Type);
    ASSERT_EQ(card->Database()->RecordCount(), AddressCount);
    QStringList labels;
    std::vector<int32_t> boxWidths;
    for (const TAddress& address : expected) {
        EXPECT_EQ(Text(Headline->GetHeadlineText().Lines()), Text(LabelLines(address)));
        labels.append(PrintedLabel(address));
        boxWidths.push_back(Headline->GetScreenRect().Width());
        Trigger(Commands.ADatabaseNext);
    }
    Trigger(Commands.ADatabaseFirst);

    Print(*card, Questions);

    ASSERT_EQ(PdfPageCount(GreetingPdf()), 1) << "the 30 addresses fill one sheet";
    QStringList printed;
    for (const TPdfTextBlock& block : PdfTextBlocks(GreetingPdf())) {
        const QString label = block.Lines.join(u'\n');
        printed.append(label);
        const qsizetype record = labels.indexOf(label);
        if (record < 0)
            continue;
        // Points of a box of screen pixels, and half a point for rounding.
        const double room = boxWidths[size_t(record)] * 72.0 / 96 + 0.5;
        for (qsizetype i = 0; i < block.Lines.size(); ++i)
            EXPECT_LE(block.Widths[i], room) << block.Lines[i].toStdString();
    }
    labels.sort();
    printed.sort();
    EXPECT_EQ(Text(printed), Text(labels));
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, AddressLabelFormTest,
    ::testing::Values(TLabelFormCase{TAddressListForm::ParadoxUtf8, TTableType::ttParadox},
                      TLabelFormCase{TAddressListForm::Paradox1250, TTableType::ttParadox},
                      TLabelFormCase{TAddressListForm::Paradox1251, TTableType::ttParadox},
                      TLabelFormCase{TAddressListForm::TextTable1252, TTableType::ttASCII},
                      TLabelFormCase{TAddressListForm::DBase1252, TTableType::ttDBase},
                      TLabelFormCase{TAddressListForm::DBaseUtf8, TTableType::ttDBase},
                      TLabelFormCase{TAddressListForm::CsvUtf8, TTableType::ttASCII},
                      TLabelFormCase{TAddressListForm::CsvUtf8Bom, TTableType::ttASCII},
                      TLabelFormCase{TAddressListForm::CsvSpreadsheet, TTableType::ttASCII},
                      TLabelFormCase{TAddressListForm::VCardFile, TTableType::ttParadox},
                      TLabelFormCase{TAddressListForm::VCardFolder, TTableType::ttParadox}),
    [](const ::testing::TestParamInfo<TLabelFormCase>& info) {
        return AddressFormName(info.param.Form).toStdString();
    });

// The fonts of the machine draw every letter of the list in the labels' font:
// no character falls back to the box of a missing glyph (glyph 0), which
// neither the screen nor the PDF would show as its letter.
TEST(AddressLabelFontTest, EveryLetterOfTheListHasAGlyphInTheLabelsFont) {
    TFont arial;
    arial.SetName(QStringLiteral("Arial"));
    arial.SetSize(10);
    const QFont font = arial.ToQFont(40);
    for (const TAddress& address : AddressList()) {
        for (const QString& value : address.Values())
            EXPECT_TRUE(HasEveryGlyph(value, font))
                << "no glyph for a letter of " << value.toStdString()
                << ": scripts/install-deps.sh installs the fonts that have them";
    }
}

// The preview fills the sheet's cells from the records, each label with the
// letters of its record.
TEST_F(AddressLabelTest, ThePrintPreviewShowsEachLabelWithItsRecordsLetters) {
    QStringList drawn;
    auto card = MakeAddressSheet(std::make_unique<TLoggedHeadline>(drawn));
    Connect(WriteAddressList(TAddressListForm::ParadoxUtf8, Dir.File(QStringLiteral("addresses"))));
    ASSERT_EQ(card->Database()->RecordCount(), AddressCount);
    drawn.clear();

    TPrintPreviewForm preview(*card, nullptr);

    QStringList expected;
    for (const TAddress& address : AddressList())
        expected.append(LabelLines(address).join(u'\n'));
    EXPECT_EQ(Text(drawn), Text(expected));
}

// The web export draws the label of the document's record into the picture and
// writes its pages in UTF-8, saying so: a link target with letters outside
// Windows-1252 reaches the page whole, and so does the label's text.
TEST_F(AddressLabelTest, TheWebPagesShowTheRecordsLettersAndHoldTheirTextInUtf8) {
    QStringList drawn;
    auto card = MakeAddressSheet(std::make_unique<TLoggedHeadline>(drawn));
    const QString target = QStringLiteral("https://example.jp/住所/山田?name=Иван");
    Headline->LinkType = ltWebAddress;
    Headline->LinkTarget = target;
    Connect(WriteAddressList(TAddressListForm::ParadoxUtf8, Dir.File(QStringLiteral("addresses"))));
    Trigger(Commands.ADatabaseLast);
    drawn.clear();
    TWebPageGenerator generator;
    const QString site = Dir.File(QStringLiteral("site"));
    ASSERT_TRUE(generator.SetFolder(site));

    generator.GenerateSite(*card, 0);

    EXPECT_EQ(Text(drawn), Text({LabelLines(AddressList().back()).join(u'\n')}));
    EXPECT_FALSE(QImage(QDir(site).filePath(QStringLiteral("Image1.jpg"))).isNull());
    QFile page(QDir(site).filePath(QStringLiteral("index.htm")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    EXPECT_TRUE(bytes.contains("<meta charset=\"utf-8\">"));
    // The address is percent-encoded, letter for letter.
    const QByteArray href = QUrl(target).toString(QUrl::FullyEncoded).toUtf8();
    EXPECT_EQ(QUrl::fromPercentEncoding(href), target);
    EXPECT_TRUE(bytes.contains("href=\"" + href + "\"")) << bytes.toStdString();
    // The pictures' and the link's texts are the label as the picture shows it.
    const QString shown = LabelLines(AddressList().back()).join(u' ').simplified().toHtmlEscaped();
    EXPECT_EQ(QString::fromUtf8(bytes).count(QStringLiteral("alt=\"%1\"").arg(shown)), 2) << bytes.toStdString();
}

} // namespace

} // namespace brevanto
