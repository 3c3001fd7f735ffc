// The installed-fonts list and its window.
#include "catalogs/fonts/FontListBox.h"
#include "catalogs/fonts/InstalledFontsForm.h"
#include "catalogs/fonts/PrinterFonts.h"
#include "platform/help/HelpContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace qlafont {

namespace {

// The first callable gives the screen fonts and the second the printer fonts. The screen list is
// unsorted, repeats "Alpha" and shares "Shared" with the printer list.
TFontSources FakeSources() {
    return {[] {
                return QStringList{"Zeta", "Alpha", "Shared", "Alpha"};
            },
            [] {
                return QStringList{"Shared", "Printer Only"};
            }};
}

TEST(FontList, ListsEachSideWithoutTheOthersAndBothOnce) {
    const TFontSources sources = FakeSources();
    // Each side leaves out the names the other side also has, then sorts and removes duplicates.
    // Screen: Zeta, Alpha, Alpha become Alpha, Zeta; printer leaves only Printer Only. Both is the
    // sorted union, with Shared once.
    EXPECT_EQ(TFontListBox::FontNames(TFontType::ftScreen, sources), (QStringList{"Alpha", "Zeta"}));
    EXPECT_EQ(TFontListBox::FontNames(TFontType::ftPrinter, sources), (QStringList{"Printer Only"}));
    EXPECT_EQ(TFontListBox::FontNames(TFontType::ftBoth, sources),
              (QStringList{"Alpha", "Printer Only", "Shared", "Zeta"}));
}

TEST(FontList, SelectedFontReadsNoneUntilAFontIsSelected) {
    TFontListBox list;
    list.SetSources(FakeSources());
    EXPECT_EQ(list.FontType(), TFontType::ftScreen);
    EXPECT_EQ(list.SelectedFont(), QStringLiteral("<none>"));
    list.SetSelectedFont(QStringLiteral("Zeta"));
    EXPECT_EQ(list.SelectedFont(), QStringLiteral("Zeta"));
    list.SetSelectedFont(QStringLiteral("Missing"));
    // Selecting a name that is not in the list keeps the previous selection.
    EXPECT_EQ(list.SelectedFont(), QStringLiteral("Zeta"));
    list.SetFontType(TFontType::ftBoth);
    // Switching to both types refills the list with the four names of the union.
    EXPECT_EQ(list.count(), 4);
}

// Names are drawn in their own faces; the tooltip shows each whole, readable.
TEST(FontList, EachNameIsItsItemsTooltip) {
    TFontListBox list;
    list.SetSources(FakeSources());
    // Checked for one side alone and for both sides, since each type refills the items.
    for (const TFontType type : {TFontType::ftScreen, TFontType::ftBoth}) {
        list.SetFontType(type);
        ASSERT_GT(list.count(), 0);
        for (int row = 0; row < list.count(); ++row) {
            EXPECT_EQ(list.item(row)->toolTip(), list.item(row)->text());
        }
    }
}

TEST(FontList, EachNameIsMeasuredInItsOwnFace) {
    TFontListBox list;
    // Two screen faces and no printer fonts, so the list holds exactly those two names.
    list.SetSources({[] {
                         return QStringList{"Liberation Sans", "Liberation Serif"};
                     },
                     [] { return QStringList{}; }});
    ASSERT_EQ(list.count(), 2);
    // The delegate's size hint for the first row, with a default style option.
    const QSize size = list.itemDelegate()->sizeHint(QStyleOptionViewItem(), list.model()->index(0, 0));
    QFont font(QStringLiteral("Liberation Sans"));
    // The expected height comes from the face's metrics at the application's point size, or at 9
    // points when the application font has no point size (pointSize is 0 or less).
    font.setPointSize(QApplication::font().pointSize() > 0 ? QApplication::font().pointSize() : 9);
    EXPECT_EQ(size.height(), QFontMetrics(font).height());
}

TEST(FontList, PdfPrinterHasTheFourteenStandardFonts) {
    // The PDF printer's fonts are the fourteen standard PDF fonts.
    const QStringList fonts = PdfStandardFonts();
    EXPECT_EQ(fonts.size(), 14);
    EXPECT_TRUE(fonts.contains(QStringLiteral("Helvetica")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("ZapfDingbats")));
}

TEST(FontList, PpdResidentFontsAreItsFontLines) {
    TempDir dir;
    // The *DefaultFont line is not a *Font line, and Courier is listed twice.
    const QString ppd = dir.WriteFile(QStringLiteral("queue.ppd"),
                                      "*PPD-Adobe: \"4.3\"\n*DefaultFont: Courier\n"
                                      "*Font Courier: Standard \"(002.004S)\" Standard ROM\n"
                                      "*Font Helvetica-Bold: Standard \"(001.007S)\" Standard ROM\n"
                                      "*Font Courier: Standard \"(002.004S)\" Standard ROM\n");
    // Only *Font lines count, each name once in file order. A missing PPD file gives an empty
    // list.
    EXPECT_EQ(PpdResidentFonts(ppd), (QStringList{"Courier", "Helvetica-Bold"}));
    EXPECT_TRUE(PpdResidentFonts(dir.File(QStringLiteral("none.ppd"))).isEmpty());
}

TEST(InstalledFonts, ShowsTheCountOfTheChosenType) {
    // A new form starts with the first type button checked and no font selected.
    TInstalledFontsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Master installed font display"));
    EXPECT_EQ(form.RadioGroup1()->title(), QStringLiteral("&Font Type"));
    EXPECT_EQ(form.RadioGroup1()->toolTip(), QStringLiteral("Select display "));
    EXPECT_EQ(HelpContext(form.RadioGroup1()), 1600);
    EXPECT_TRUE(form.FontTypeButton(0)->isChecked());
    EXPECT_EQ(form.ZVFontListBox1()->SelectedFont(), QStringLiteral("<none>"));
    // The system's real font sources, used to compute the count each type should show.
    const TFontSources installed = TFontSources::Installed();
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        // Button index i selects the font type with ordinal i, which the static_cast below
        // compares against.
        form.FontTypeButton(index)->click();
        const auto type = static_cast<TFontType>(index);
        EXPECT_EQ(form.ZVFontListBox1()->FontType(), type);
        const int count = static_cast<int>(TFontListBox::FontNames(type, installed).size());
        EXPECT_EQ(form.ZVFontListBox1()->count(), count);
        // The label shows the number of fonts listed for the chosen type.
        EXPECT_EQ(form.Label1()->text(), QString::number(count) + QStringLiteral(" fonts available"));
    }
    // After the last button, which selects both types, the system must list at least one font.
    EXPECT_GT(form.ZVFontListBox1()->count(), 0);
}

} // namespace

} // namespace qlafont
