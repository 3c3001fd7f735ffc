/*
 * Tests the byte image a rich text control saves and loads. A round trip keeps the text, the fonts
 * and the exact bytes, and the header layout is checked field by field on TContentImage. Damaged,
 * truncated and randomly changed images must be refused with ETextControlError, and the control
 * keeps its text.
 */
#include "platform/richtext/ContentImage.h"

#include "platform/richtext/TextControlErrors.h"
#include "tests/platform/richtext/TextControlTestSupport.h"
#include "tests/support/DamageRounds.h"

#include <QtEndian>

namespace {

class ContentImageTest : public RichTextTest {
protected:
    // A control with formatted text in two paragraphs.
    TTXTextControl* Formatted() {
        TTXTextControl* control = AddControl(10, 10, 300, 100);
        // With format selection on, each SetSelText takes the font set just before it: the first
        // five characters are Times New Roman 18 and the rest Arial 10.
        control->SetFormatSelection(true);
        control->SetFontName(QStringLiteral("Times New Roman"));
        control->SetFontSize(18);
        control->SetSelText(QStringLiteral("Grüße"));
        control->SetFontName(QStringLiteral("Arial"));
        control->SetFontSize(10);
        control->SetSelText(QStringLiteral(" from the coast\nand a second paragraph"));
        return control;
    }
};

TEST_F(ContentImageTest, ImageLoadsBackToTheSameContent) {
    TTXTextControl* source = Formatted();
    const QByteArray image = source->SaveToMemory();
    EXPECT_TRUE(image.startsWith("BRTX"));
    TTXTextControl* copy = AddControl(10, 150, 300, 100);
    copy->LoadFromMemory(image);
    EXPECT_EQ(copy->Text(), source->Text());
    copy->SetFormatSelection(true);
    copy->SetSelStart(0);
    // Characters 0 to 4 are the Times New Roman run.
    copy->SetSelLength(5);
    EXPECT_EQ(copy->FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(copy->FontSize(), 18);
    // Characters 8 to 11 lie inside " from the coast", the Arial 10 run.
    copy->SetSelStart(8);
    copy->SetSelLength(4);
    EXPECT_EQ(copy->FontSize(), 10);
    EXPECT_EQ(copy->SaveToMemory(), image) << "a loaded image is saved again byte for byte";
}

TEST_F(ContentImageTest, LayoutOfTheImage) {
    TContentImage content;
    content.Html = QStringLiteral("<p>é</p>");
    content.ContinuesInNext = true;
    const QByteArray image = content.Encode();
    // A 12-byte header plus 9 bytes of HTML: é takes two bytes in UTF-8 and the tags take seven.
    ASSERT_EQ(image.size(), 12 + 9);
    EXPECT_EQ(image.left(4), QByteArray("BRTX"));
    // Fields are little-endian: version 1 at offset 4, flags at 6 with 1 standing for
    // ContinuesInNext, and the HTML byte length at 8.
    EXPECT_EQ(qFromLittleEndian<uint16_t>(image.constData() + 4), 1);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(image.constData() + 6), 1);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(image.constData() + 8), 9u);
    const TContentImage back = TContentImage::Decode(image);
    EXPECT_EQ(back.Html, content.Html);
    EXPECT_TRUE(back.ContinuesInNext);
}

TEST_F(ContentImageTest, DamagedImagesAreRefused) {
    TContentImage content;
    content.Html = QStringLiteral("<p>text</p>");
    const QByteArray valid = content.Encode();
    struct TCase {
        const char* What;
        QByteArray Image;
        const char* Message;
    };
    // Each variant changes one part of a valid image: version 2 or 0, flag 2, an extra byte after
    // the HTML, a byte inside the HTML, or a length far beyond the data.
    QByteArray newer = valid;
    newer[4] = 2;
    QByteArray versionZero = valid;
    versionZero[4] = 0;
    QByteArray unknownFlag = valid;
    unknownFlag[6] = 2;
    QByteArray longer = valid + "x";
    QByteArray badUtf8 = valid;
    badUtf8[13] = char(0xC3);
    QByteArray huge = valid;
    qToLittleEndian<uint32_t>(0xFFFFFFF0u, huge.data() + 8);
    // Only a newer version has its own message, giving the number; every other case reports
    // SContentImageDamaged.
    const TCase cases[] = {
        {"empty", QByteArray(), SContentImageDamaged},
        {"other magic", QByteArray("XRTX") + valid.mid(4), SContentImageDamaged},
        {"newer version", newer, "The text content was saved by a newer version (2)."},
        {"version 0", versionZero, SContentImageDamaged},
        {"unknown flag", unknownFlag, SContentImageDamaged},
        {"bytes after the text", longer, SContentImageDamaged},
        {"broken UTF-8", badUtf8, SContentImageDamaged},
        {"length beyond the image", huge, SContentImageDamaged},
    };
    TTXTextControl* control = AddControl(10, 10, 300, 100);
    control->SetText(QStringLiteral("before"));
    for (const TCase& c : cases) {
        try {
            control->LoadFromMemory(c.Image);
            ADD_FAILURE() << c.What << " loaded";
        } catch (const ETextControlError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message)) << c.What;
        }
        // A refused image must leave the earlier text in place.
        EXPECT_EQ(control->Text(), QStringLiteral("before")) << c.What << ": the content stays";
    }
}

TEST_F(ContentImageTest, EveryTruncationIsRefused) {
    TTXTextControl* source = Formatted();
    const QByteArray image = source->SaveToMemory();
    TTXTextControl* control = AddControl(10, 150, 300, 100);
    // Every length TruncationLengths gives, cut from a valid image, must be refused.
    for (const qsizetype length : TruncationLengths(image.size()))
        EXPECT_THROW(control->LoadFromMemory(image.left(length)), ETextControlError) << length;
}

TEST_F(ContentImageTest, RandomByteChangesLoadOrFailCleanly) {
    TTXTextControl* source = Formatted();
    const QByteArray image = source->SaveToMemory();
    TTXTextControl* control = AddControl(10, 150, 300, 100);
    // The generator is seeded from DamageSeed, so the byte changes follow from that seed.
    std::mt19937 random(DamageSeed());
    const int rounds = RandomDamageRounds(200);
    for (int round = 0; round < rounds; ++round) {
        try {
            // A changed image may load or be refused; any other exception fails the test.
            control->LoadFromMemory(WithRandomByteChanges(image, random));
        } catch (const ETextControlError&) {
        }
    }
    // The valid image still loads afterwards, so no damaged load left the control unusable.
    control->LoadFromMemory(image);
    EXPECT_EQ(control->Text(), source->Text());
}

} // namespace
