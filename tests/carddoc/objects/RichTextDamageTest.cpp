// Damaged frame records: the file fails with an error of the program or reads,
// never a crash or a hang.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/RichTextObject.h"
#include "tests/carddoc/objects/RichTextObjectTestSupport.h"
#include "tests/support/DamageRounds.h"

#include <random>

namespace {

class RichTextDamageTest : public CardRecordTest {
protected:
    // Three frames linked in their records (a card of the first format) and
    // one with content of another program.
    static QByteArray WrittenCard() {
        std::vector<TRichTextRecord> records(4);
        for (int i = 0; i < 3; ++i) {
            records[i].Content = ContentImageOf(QStringLiteral("<p>Frame <b>%1</b></p>").arg(i));
            records[i].Next = i < 2 ? i + 1 : -1;
            records[i].Prev = i - 1;
        }
        records[3].Content = QByteArray("{\\rtf1 other}");
        return RichTextCardBytes(records, 2);
    }

    // The same as the program writes it: a chain over two pages, in the card's
    // links and in the frames' records.
    QByteArray SavedCard() {
        TCard card(TCardLayout::BifoldVertical, 0);
        card.Add(std::make_unique<TCardPage>(TCardLayout::BifoldVertical));
        card.LayoutPages();
        std::vector<TRichTextObject*> frames;
        for (int32_t page = 0; page < 2; ++page) {
            auto frame = std::make_unique<TRichTextObject>(false, false, page == 1);
            frame->SetBounds(TRect{10, 10, 200, 100});
            frames.push_back(frame.get());
            card.GetPage(page)->GetPanel(page)->AddObject(std::move(frame));
        }
        LinkChain(frames);
        frames[0]->GetTextControl()->SetText(LongText());
        return SaveCardBytes(card);
    }

    void LoadDamaged(const QByteArray& bytes) {
        try {
            std::unique_ptr<TCard> card = LoadCardBytes(bytes, QStringLiteral("damaged.dtp"));
            // What was read is shown and written again.
            card->ForEachCardObject([](TCardObject& obj) {
                if (auto* frame = dynamic_cast<TRichTextObject*>(&obj)) {
                    frame->DisplayText();
                    frame->ChainMembers();
                }
            });
            SaveCardBytes(*card);
        } catch (const Exception&) {
        }
    }
};

TEST_F(RichTextDamageTest, TheUndamagedCardReads) {
    std::unique_ptr<TCard> card = LoadCardBytes(WrittenCard());
    auto* first = dynamic_cast<TRichTextObject*>(card->GetPage(0)->GetPanel(0)->GetItem(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ChainMembers().size(), 3u);
    EXPECT_EQ(LastReport.Messages.size(), 1);
}

TEST_F(RichTextDamageTest, TruncationsFailWithAnError) {
    for (const QByteArray& file : {WrittenCard(), SavedCard()}) {
        for (qsizetype length : TruncationLengths(file.size())) {
            SCOPED_TRACE(length);
            EXPECT_THROW(LoadCardBytes(file.left(length), QStringLiteral("cut.dtp")), Exception);
        }
    }
}

TEST_F(RichTextDamageTest, RandomByteChangesFailOrReadNeverCrash) {
    std::mt19937 random(DamageSeed());
    for (const QByteArray& file : {WrittenCard(), SavedCard()}) {
        for (int round = RandomDamageRounds(150); round > 0; --round)
            LoadDamaged(WithRandomByteChanges(file, random));
    }
}

} // namespace
