/*
 * Shared helpers for the data-control tests. TDBMessageCapture hooks the data messages for its
 * lifetime, recording each message's text and kind and answering with Answer. SolidBmp and
 * GraphicValue build the stored bytes of a graphic field. TPeopleFixture builds the four-row
 * memory set, opens it, connects it to a TDataSource and makes a window to host the controls.
 */
#include "tests/platform/db/controls/ControlsTestSupport.h"

#include "platform/db/core/GraphicField.h"
#include "platform/gdi/Bitmap.h"

#include <QImage>
#include <QTest>

// Answer is read at each message, so a test may change it between prompts, as the Ctrl+Delete grid
// test does.
TDBMessageCapture::TDBMessageCapture(bool answer) : Answer(answer) {
    SetDBMessageHook([this](const TDBMessage& message) {
        Messages.append(message.Text);
        Kinds.push_back(message.Kind);
        return Answer;
    });
}

TDBMessageCapture::~TDBMessageCapture() {
    // The hook is cleared outright rather than restored, so nested captures leave no hook at all
    // once the inner one ends.
    SetDBMessageHook(nullptr);
}

QByteArray SolidBmp(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    // The RGB32 image filled with one colour is encoded by TBitmap as BMP bytes.
    return TBitmap::FromImage(image).Bytes();
}

TFieldValue GraphicValue(const QByteArray& bmp) {
    // The header is prepended so the value matches what a graphic field stores.
    return TFieldValue::Bytes(TGraphicField::AddGraphicHeader(bmp));
}

TPeopleFixture::TPeopleFixture()
    : DataSet(MakeDataSet(
          {{"Name", TFieldType::ftString, 20},
           {"No", TFieldType::ftInteger},
           {"Notes", TFieldType::ftMemo},
           {"Picture", TFieldType::ftGraphic}},
          {{Text("Anna"), TFieldValue::Integer(1), Text("First note"), GraphicValue(SolidBmp(8, 8, Qt::red))},
           {Text("Bert"), TFieldValue::Integer(2), TFieldValue(), TFieldValue()},
           {Text("Carl"), TFieldValue::Integer(3), Text("Third"), GraphicValue(SolidBmp(8, 8, Qt::blue))},
           {Text("Dora"), TFieldValue::Integer(4), TFieldValue(), TFieldValue()}})),
      Source(std::make_unique<TDataSource>()), Window(std::make_unique<QWidget>()) {
    // Opened before the source is attached, so controls bound later find an open set with fields.
    DataSet->Open();
    Source->SetDataSet(DataSet.get());
    Window->resize(400, 300);
}

// The controls go with the window before the source and the set.
TPeopleFixture::~TPeopleFixture() {
    Window.reset();
    Source.reset();
    DataSet->Close();
}

bool TPeopleFixture::Show() {
    Window->show();
    Window->activateWindow();
    // Gives up and returns false if the window is not activated before the wait times out.
    return QTest::qWaitForWindowActive(Window.get());
}
