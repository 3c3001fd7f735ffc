// Damaged card files: every value the model cannot hold is reported as a damaged
// file, and damaged bytes anywhere fail with an error, never a crash.
#include "carddoc/CardLayoutEngine.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/support/DamageRounds.h"

#include <cstring>
#include <functional>
#include <random>

namespace {

// A one-panel card with a shape, a field and two frames, as version 9 writes it.
TCardSpec DamageBaseSpec() {
    // Objects are numbered in panel order: the shape is 0, the field 1, and the frames 2 and 3.
    // FrameLinkBytes takes a page, a panel and an object, so the links make frame 2 flow into
    // frame 3 and frame 3 point back to 2, with nothing before the first frame or after the
    // second.
    TCardSpec spec;
    TPageSpec page;
    page.Panels = {{ShapeBytes(TRect{0, 0, 50, 50}), FieldBytes(TRect{0, 60, 50, 110}, "A"),
                    FrameBytes(TRect{60, 0, 90, 30}), FrameBytes(TRect{60, 40, 90, 70})}};
    page.FieldNames = {"A"};
    spec.Pages = {page};
    spec.FrameLinks =
        NoFrameLinkBytes() + FrameLinkBytes(0, 0, 3) + FrameLinkBytes(0, 0, 2) + NoFrameLinkBytes();
    return spec;
}

struct TDamageCase {
    const char* Name;
    std::function<void(TCardSpec&)> Damage;
};

// The frame links of the two frames: first's previous and next, second's.
std::function<void(TCardSpec&)> Links(QByteArray links) {
    // The lambda replaces all four link entries, so each case states both frames' links in full.
    return [links](TCardSpec& spec) { spec.FrameLinks = links; };
}

const QByteArray None = NoFrameLinkBytes();

// Each case makes one change to a fresh copy of the base spec, so a failed read comes from that
// change alone.
const std::vector<TDamageCase> DamageCases{
    {"card layout above 16", [](TCardSpec& s) { s.Layout = 17; }},
    {"card layout 255", [](TCardSpec& s) { s.Layout = 255; }},
    {"category above 31", [](TCardSpec& s) { s.Category = 32; }},
    {"page layout above 16", [](TCardSpec& s) { s.Pages[0].Layout = 17; }},
    {"old page layout 16 moves beyond 16",
     [](TCardSpec& s) {
         s.PageVersion = 2;
         s.Pages[0].Layout = 16;
     }},
    {"bifold page with one panel", [](TCardSpec& s) { s.Pages[0].Layout = 0; }},
    {"one-panel page with two panels", [](TCardSpec& s) { s.Pages[0].Panels.push_back({}); }},
    {"first-format bifold with one panel",
     [](TCardSpec& s) {
         s.Version = 2;
         s.Layout = 0;
     }},
    {"no page",
     [](TCardSpec& s) {
         s.Pages.clear();
         // With no page there are no frames, so the links go too, leaving the missing page as the
         // only damage.
         s.FrameLinks.clear();
     }},
    {"link to a page beyond the card",
     Links(None + FrameLinkBytes(1, 0, 3) + FrameLinkBytes(0, 0, 2) + None)},
    {"link to a negative page", Links(FrameLinkBytes(-2, 0, 0) + None + None + None)},
    {"link to a panel beyond the page",
     Links(None + FrameLinkBytes(0, 1, 3) + FrameLinkBytes(0, 0, 2) + None)},
    {"link to a negative panel", Links(None + FrameLinkBytes(0, -1, 3) + FrameLinkBytes(0, 0, 2) + None)},
    {"link to an object beyond the panel", Links(None + FrameLinkBytes(0, 0, 4) + None + None)},
    {"link to a negative object", Links(None + FrameLinkBytes(0, 0, -1) + None + None)},
    {"link to a shape", Links(None + FrameLinkBytes(0, 0, 0) + None + None)},
    {"link to a field", Links(FrameLinkBytes(0, 0, 1) + None + None + None)},
    {"frame flowing into itself", Links(FrameLinkBytes(0, 0, 2) + FrameLinkBytes(0, 0, 2) + None + None)},
    {"next frame that does not answer", Links(None + FrameLinkBytes(0, 0, 3) + None + None)},
    {"previous frame that does not answer", Links(None + None + FrameLinkBytes(0, 0, 2) + None)},
    {"frames in a circle", Links(FrameLinkBytes(0, 0, 3) + FrameLinkBytes(0, 0, 3) + FrameLinkBytes(0, 0, 2) +
                                 FrameLinkBytes(0, 0, 2))},
    {"no resolution", [](TCardSpec& s) { s.PixelsPerInch = 0; }},
    {"negative resolution", [](TCardSpec& s) { s.PixelsPerInch = -5; }},
    {"two fields of one name",
     [](TCardSpec& s) {
         // This adds a second field named A on the same panel as the base's field A.
         s.Pages[0].Panels[0].push_back(FieldBytes(TRect{0, 0, 40, 40}, "A"));
     }},
    {"two fields of one name on a page of the first format",
     [](TCardSpec& s) {
         s.Version = 2;
         s.Pages[0].Panels[0].push_back(FieldBytes(TRect{0, 0, 40, 40}, "A"));
     }},
};

TEST_F(CardRecordTest, TheUndamagedBaseReads) {
    // The base must load with all four objects; otherwise every damage case would fail for a
    // reason other than its own change.
    auto card = LoadCardBytes(CardFileBytes(DamageBaseSpec()));
    EXPECT_EQ(card->GetPage(0)->GetPanel(0)->Count(), 4);
}

TEST_F(CardRecordTest, ValuesTheModelCannotHoldAreADamagedFile) {
    for (const TDamageCase& c : DamageCases) {
        SCOPED_TRACE(c.Name);
        TCardSpec spec = DamageBaseSpec();
        c.Damage(spec);
        ExpectDamaged(CardFileBytes(spec));
    }
}

// The files of the damage rounds: cards of every version with objects, and a card
// written by the model with its preview.
std::vector<QByteArray> DamageRoundFiles(const QByteArray& written) {
    std::vector<QByteArray> files{written};
    // These are versions 0 to 9 with page versions 0 to 3, each with the database file,
    // description and extra string filled in. Together with the model's card, that makes 11 files.
    for (uint16_t version = 0; version <= 9; ++version) {
        TCardSpec spec = DamageBaseSpec();
        spec.Version = version;
        spec.PageVersion = uint16_t(version % 4);
        spec.DatabaseFile = "C:\\MERGE.DB";
        spec.Description = "Desc";
        spec.ExtraString = "x";
        files.push_back(CardFileBytes(spec));
    }
    return files;
}

class CardRecordDamageTest : public CardRecordTest {
protected:
    QByteArray WrittenCard() {
        TCard card(TCardLayout::BifoldVertical, 2);
        TCardPanel* panel = card.GetPage(0)->GetPanel(0);
        panel->Add(std::make_unique<TRecordShape>(TRect{0, 0, 100, 100}));
        auto a = std::make_unique<TRecordFrame>(TRect{0, 0, 30, 30});
        auto b = std::make_unique<TRecordFrame>(TRect{0, 0, 30, 30});
        // The two frames are linked and put on panels 0 and 3, so the saved file holds a link
        // across panels.
        LinkFrames(*a, *b);
        panel->Add(std::move(a));
        card.GetPage(0)->GetPanel(3)->Add(std::move(b));
        // The card is saved with its preview, so damage can fall in the picture's bytes as well.
        return SaveCardBytes(card, true);
    }

    // Loading may fail with an error of the program, nothing else.
    void LoadDamaged(const QByteArray& bytes) {
        // Only the program's Exception is caught. Any other exception escapes and fails the case,
        // and a crash stops the run.
        try {
            LoadCardBytes(bytes, QStringLiteral("damaged.dtp"));
        } catch (const Exception&) {
        }
    }
};

TEST_F(CardRecordDamageTest, TruncationsFailWithAnError) {
    for (const QByteArray& file : DamageRoundFiles(WrittenCard())) {
        for (qsizetype length : TruncationLengths(file.size())) {
            SCOPED_TRACE(length);
            // Every cut length must throw, and a cut file that reads without an error is a
            // failure.
            try {
                LoadCardBytes(file.left(length), QStringLiteral("cut.dtp"));
                ADD_FAILURE() << "a file cut to " << length << " of " << file.size() << " bytes was read";
            } catch (const Exception&) {
            }
        }
    }
}

// The file cut inside its record with the dictionary kept after the cut, so the
// reader gets past the header and runs out of record.
QByteArray CutRecord(const QByteArray& file, qsizetype length) {
    int32_t dictionary = 0;
    // The int32 at offset 5, read in host byte order, is where the dictionary begins.
    std::memcpy(&dictionary, file.constData() + 5, sizeof dictionary);
    // The first length bytes are kept, and the dictionary is appended right after them from its
    // old place.
    QByteArray cut = file.left(length) + file.mid(dictionary);
    const int32_t moved = int32_t(length);
    // The offset field is rewritten to length, where the dictionary now starts. For example, a
    // dictionary at 300 and a length of 40 give bytes 0 to 39, then bytes 300 onward, with 40
    // stored at offset 5.
    std::memcpy(cut.data() + 5, &moved, sizeof moved);
    return cut;
}

TEST_F(CardRecordDamageTest, RecordTruncationsFailOrReadNeverCrash) {
    // Offset 9 is just past the four-byte dictionary offset at 5. Shorter cuts would lose that
    // field, which CutRecord writes into.
    constexpr qsizetype RootRecordStart = 9;
    for (const QByteArray& file : DamageRoundFiles(WrittenCard())) {
        int32_t dictionary = 0;
        std::memcpy(&dictionary, file.constData() + 5, sizeof dictionary);
        // Only lengths inside the part before the dictionary are tried, so each cut falls in the
        // record.
        for (qsizetype length : TruncationLengths(dictionary)) {
            if (length >= RootRecordStart)
                LoadDamaged(CutRecord(file, length));
        }
    }
}

TEST_F(CardRecordDamageTest, RandomByteChangesFailOrReadNeverCrash) {
    // The generator is seeded from DamageSeed, so a run can be repeated with the same damage.
    std::mt19937 random(DamageSeed());
    const int rounds = RandomDamageRounds(400);
    for (const QByteArray& file : DamageRoundFiles(WrittenCard())) {
        // Each round copies the file and sets 1 to 4 randomly chosen offsets to random bytes, and
        // the same offset may be drawn twice.
        std::uniform_int_distribution<qsizetype> offset(0, file.size() - 1);
        std::uniform_int_distribution<int> changes(1, 4);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int round = 0; round < rounds; ++round) {
            QByteArray damaged = file;
            for (int n = changes(random); n > 0; --n)
                damaged[offset(random)] = char(byte(random));
            // The file may fail to read or may read, as long as nothing but an Exception comes
            // out.
            LoadDamaged(damaged);
        }
    }
}

} // namespace
