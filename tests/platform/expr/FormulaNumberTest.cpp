#include "platform/expr/FormulaNumber.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Restores the default locale that a test changed.
class FormulaNumberTest : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

// A field's value is read the same on every machine: "." before the decimals
// and no group separators, whatever the user's locale writes.
TEST_F(FormulaNumberTest, NumbersReadTheSameInEveryLocale) {
    for (QLocale::Language language : {QLocale::English, QLocale::German, QLocale::French}) {
        SCOPED_TRACE(int(language));
        QLocale::setDefault(QLocale(language));
        EXPECT_EQ(ReadFormulaNumber("2.5"), 2.5);
        EXPECT_EQ(ReadFormulaNumber(" -7 "), -7);
        EXPECT_EQ(ReadFormulaNumber("1e3"), 1000);
        EXPECT_EQ(ReadFormulaNumber(".5"), 0.5);
        for (const char* text : {"2,5", "1,500", "1.500,5", "1 500", "abc", "", "inf", "nan", "2+3", "1e999"}) {
            SCOPED_TRACE(text);
            EXPECT_FALSE(ReadFormulaNumber(QString::fromLatin1(text)).has_value());
        }
    }
}

} // namespace
