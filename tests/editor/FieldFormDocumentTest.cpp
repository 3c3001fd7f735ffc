// Forms whose fields refer to each other, as documents from outside: opened
// with the Open command, drawn in the window and the print preview, printed and
// saved, every field shows and keeps at most what a field holds, and the text is
// fitted to its box by measuring a few starts of it.
#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/FieldObject.h"
#include "editor/document/CardWin.h"
#include "editor/print/PrintPreview.h"
#include "foundation/canvas/DTPWin.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/expr/FieldFormula.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/gdi/TextFit.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printer.h"
#include "tests/carddoc/objects/NestedFieldForm.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/PrintTestSupport.h"
#include "tests/foundation/canvas/CanvasTestSupport.h"

#include <algorithm>

#include <QAction>
#include <QFileInfo>

namespace brevanto {

namespace {

class FieldFormDocumentTest : public MainFormTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        SetTextFitProbe(nullptr);
        TFileDialog::SetHook(nullptr);
        TPrintDialog::SetHook(nullptr);
        MainFormTest::TearDown();
    }

    // The nested-reference form of levels as a certificate document, a field
    // under the other.
    QString WriteNestedForm(int levels) {
        TCard card(TCardLayout::CertificateLandscape, 1);
        card.LayoutPages();
        int32_t top = 100;
        for (const TFieldSpec& spec : NestedReferenceForm(levels)) {
            std::unique_ptr<TFieldObject> field = MakeSpecField(spec);
            field->SetBounds(TRect{100, top, 400, top + 30});
            card.GetPage(0)->GetPanel(0)->AddObject(std::move(field));
            top += 50;
        }
        const QString path = Dir.File(QStringLiteral("Form%1.DTP").arg(levels));
        SaveObjectFile(path, &card);
        return path;
    }

    static std::vector<TFieldObject*> FieldsOf(TCard& card) {
        std::vector<TFieldObject*> fields;
        card.ForEachCardObject([&](TCardObject& obj) {
            if (auto* field = dynamic_cast<TFieldObject*>(&obj))
                fields.push_back(field);
        });
        return fields;
    }

    static void ExpectEveryFieldBounded(TCard& card) {
        for (TFieldObject* field : FieldsOf(card)) {
            SCOPED_TRACE(field->FieldName().toStdString());
            EXPECT_EQ(field->Value(), NestedFormLetters());
            EXPECT_EQ(field->Evaluate(), NestedFormLetters());
        }
    }
};

TEST_P(FieldFormDocumentTest, OpensDrawsPrintsAndSavesWithEveryFieldBounded) {
    // Printing goes to a PDF file beside the document.
    SetPrinter(std::make_unique<TPrinter>(TPrintSystem{
        [] { return TPrinterQueues{}; }, [](const QString&) { return nullptr; }, [](const TPrintJob&) {}}));
    TMainForm& form = Start();
    const QString path = WriteNestedForm(GetParam());
    EXPECT_LT(QFileInfo(path).size(), 3000) << "a small document";
    int measurements = 0;
    qsizetype longest = 0;
    SetTextFitProbe([&](qsizetype length) {
        ++measurements;
        longest = std::max(longest, length);
    });

    TFileDialog::SetHook([&path](TFileDialog& dialog) {
        dialog.FileName = path;
        return true;
    });
    form.AOpen->trigger();
    TCard* card = form.ActiveCard();
    ASSERT_NE(card, nullptr);
    const size_t fields = FieldsOf(*card).size();
    ASSERT_EQ(fields, size_t(GetParam()) + 1);

    TCardForm* window = form.ActiveCardFormWindow();
    ASSERT_NE(window, nullptr);
    FlushCanvasEvents();
    GrabAndKeep(window->DTPWindow()->Canvas()->Surface(), QStringLiteral("nested-form"));
    ExpectEveryFieldBounded(*card);
    TPrintPreviewForm(*card, nullptr).grab();
    ExpectEveryFieldBounded(*card);

    TPrintDialog::SetHook([](TPrintDialog&) { return true; });
    form.APrint->trigger();
    const QString pdf = Printer().LastFileName();
    ASSERT_FALSE(pdf.isEmpty());
    // Each field shows the start of the letters that fits its box.
    EXPECT_EQ(PdfText(pdf).count(NestedFormLetters().left(20)), qsizetype(fields));
    ExpectEveryFieldBounded(*card);

    // Fitting a text measures starts of what a field holds, a few times a field
    // for each of the drawings (the window, the preview, the paper).
    EXPECT_LE(longest, FieldTextLimit);
    EXPECT_LE(measurements, int(fields) * 9 * 8);

    card->SetModified(true);
    form.ASave->trigger();
    EXPECT_FALSE(card->Modified());
    const std::unique_ptr<TCard> saved = LoadCardFile(path);
    ASSERT_NE(saved, nullptr);
    for (TFieldObject* field : FieldsOf(*saved))
        EXPECT_EQ(field->Value(), NestedFormLetters()) << field->FieldName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Levels, FieldFormDocumentTest, ::testing::Values(2, 3, 5));

} // namespace

} // namespace brevanto
