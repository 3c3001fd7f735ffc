#pragma once

#include "platform/db/controls/DBMessages.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/core/MemoryDataSet.h"
#include "tests/platform/db/core/CoreTestSupport.h"

#include <memory>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QStringList>
#include <QWidget>

// Captures the controls' messages while it lives instead of showing them;
// confirmations are answered with Answer.
class TDBMessageCapture {
public:
    explicit TDBMessageCapture(bool answer = true);
    ~TDBMessageCapture();
    TDBMessageCapture(const TDBMessageCapture&) = delete;
    TDBMessageCapture& operator=(const TDBMessageCapture&) = delete;

    bool Answer;
    QStringList Messages;
    std::vector<TDBMessageKind> Kinds;
};

// A BMP file of width x height pixels of one colour.
QByteArray SolidBmp(int width, int height, QColor color);
// The stored value of a graphic field holding that BMP behind the graphic header.
TFieldValue GraphicValue(const QByteArray& bmp);

// "Name" string 20, "No" integer, "Notes" memo, "Picture" graphic; rows
// ("Anna", 1, "First note", red 8x8), ("Bert", 2, NULL, NULL), ("Carl", 3,
// "Third", blue 8x8), ("Dora", 4, NULL, NULL). Open, with a data source.
struct TPeopleFixture {
    TPeopleFixture();
    ~TPeopleFixture();

    std::unique_ptr<TMemoryDataSet> DataSet;
    std::unique_ptr<TDataSource> Source;
    // A window for the controls under test, shown by Show.
    std::unique_ptr<QWidget> Window;

    // Shows the window and waits until it is active; false when it did not
    // become active, which the focus the tests rely on needs.
    [[nodiscard]] bool Show();
    TField* Field(const char* name) const { return DataSet->FieldByName(QString::fromLatin1(name)); }
};
