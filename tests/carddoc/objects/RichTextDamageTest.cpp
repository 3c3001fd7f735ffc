// Damaged frame records: the file fails with an error of the program or reads,
// never a crash or a hang.
#include "carddoc/objects/RichTextObject.h"
#include "tests/carddoc/objects/RichTextTestSupport.h"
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
    const QByteArray file = WrittenCard();
    for (qsizetype length : TruncationLengths(file.size())) {
        SCOPED_TRACE(length);
        EXPECT_THROW(LoadCardBytes(file.left(length), QStringLiteral("cut.dtp")), Exception);
    }
}

TEST_F(RichTextDamageTest, RandomByteChangesFailOrReadNeverCrash) {
    std::mt19937 random(DamageSeed());
    const QByteArray file = WrittenCard();
    for (int round = RandomDamageRounds(400); round > 0; --round)
        LoadDamaged(WithRandomByteChanges(file, random));
}

} // namespace
