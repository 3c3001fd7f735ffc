// Damaged records of pictures and tables: every truncation fails with an error,
// random byte changes fail or read, never crash; what reads can be drawn and
// written again.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/controls/TableGrid.h"
#include "carddoc/objects/GridObject.h"
#include "carddoc/objects/Picture.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/gdi/Bitmap.h"
#include "platform/metafile/Metafile.h"
#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/carddoc/objects/ObjectRecordTestSupport.h"
#include "tests/support/DamageRounds.h"
#include "tests/support/FileBytes.h"

#include <random>

#include <QImage>

namespace {

class ObjectRecordDamageTest : public CardRecordTest {
protected:
    std::vector<QByteArray> Files() {
        TCard card(TCardLayout::CertificateLandscape, 1);
        TCardPanel* panel = card.GetPage(0)->GetPanel(0);
        const std::vector<std::unique_ptr<TGraphic>> graphics = [] {
            std::vector<std::unique_ptr<TGraphic>> g;
            g.push_back(std::make_unique<TBitmap>(BmpOf(3, 3, 0xFF00FF)));
            g.push_back(std::make_unique<TMetafile>(GoodWmf()));
            g.push_back(std::make_unique<TMetafile>(DamagedWmf()));
            return g;
        }();
        for (const auto& graphic : graphics) {
            auto picture = std::make_unique<TPictureObject>(false, false);
            picture->SetBounds(TRect{0, 0, 100, 100});
            picture->SetGraphic(TPictureObject::CopyGraphic(*graphic));
            panel->Add(std::move(picture));
        }
        panel->Add(std::make_unique<TPictureObject>(false, false));
        TGridObject::TSettings s;
        s.Columns = 2;
        s.Rows = 2;
        auto grid = std::make_unique<TGridObject>(false, false, s);
        TGridContent cells = grid->Content();
        cells.SetCell(1, 1, QStringLiteral("cell"));
        grid->SetContent(cells);
        panel->Add(std::move(grid));
        std::vector<QByteArray> files{SaveCardBytes(card)};
        // The records of the older versions, each as the root of a file.
        const QByteArray wmf = GoodWmf();
        files.push_back(ObjectFileBytes("TPictureObject", 0, TRect{0, 0, 50, 50},
                                        TBytes().Byte(1).Long(int32_t(wmf.size())).Raw(wmf).Bytes()));
        files.push_back(
            ObjectFileBytes("TGridObject", 0, TRect{0, 0, 208, 104},
                            TBytes().Byte(1).Byte(0).Byte(2).Byte(1).Byte(3).Byte(2).Byte(0).Bytes()));
        return files;
    }

    // Reads the file as a card or, when it holds one object, as that object;
    // what reads is drawn, and written again when writeBack (a write makes the
    // file durable, which takes long for the many rounds).
    void Read(const QByteArray& bytes, bool writeBack = false) {
        const QString name = Dir.WriteFile(QStringLiteral("damaged.lcp"), bytes);
        TCardLoadContext context;
        std::unique_ptr<TStored> root = LoadObjectFile(name, &context);
        QImage image(200, 200, QImage::Format_RGB32);
        TCanvas canvas(image, 96);
        if (auto* object = dynamic_cast<TCardObject*>(root.get()))
            object->Draw(canvas, 0, 0, TRenderMode::Screen);
        if (!writeBack)
            return;
        try {
            SaveObjectFile(Dir.File(QStringLiteral("again.lcp")), root.get());
        } catch (const EWriteError&) {
            // A rectangle beyond what a record holds, from the changed bytes.
        }
    }
    void ReadOrFail(const QByteArray& bytes, bool writeBack) {
        try {
            Read(bytes, writeBack);
        } catch (const Exception&) {
        }
    }
};

TEST_F(ObjectRecordDamageTest, TruncationsFailWithAnError) {
    for (const QByteArray& file : Files()) {
        ASSERT_NO_THROW(Read(file, true));
        for (qsizetype length : TruncationLengths(file.size())) {
            SCOPED_TRACE(length);
            EXPECT_THROW(Read(file.left(length)), Exception);
        }
    }
}

TEST_F(ObjectRecordDamageTest, RandomByteChangesFailOrReadNeverCrash) {
    std::mt19937 random(DamageSeed());
    const int rounds = RandomDamageRounds(200);
    for (const QByteArray& file : Files()) {
        for (int round = 0; round < rounds; ++round)
            ReadOrFail(WithRandomByteChanges(file, random), round % 20 == 0);
    }
}

} // namespace
