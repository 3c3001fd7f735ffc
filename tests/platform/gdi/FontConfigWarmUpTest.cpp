#include "platform/gdi/FontConfigWarmUp.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

namespace {

// The font database read while the warm-up runs beside it lists and matches the
// fonts as it does without one.
TEST(FontConfigWarmUp, TheFontDatabaseReadBesideItIsTheSame) {
    QStringList families;
    QString matched;
    {
        const std::jthread warmUp = StartFontConfigWarmUp();
        families = QFontDatabase::families();
        matched = QFontInfo(QFont(QStringLiteral("Serif"))).family();
    }
    EXPECT_FALSE(families.isEmpty());
    EXPECT_EQ(families, QFontDatabase::families());
    EXPECT_EQ(matched, QFontInfo(QFont(QStringLiteral("Serif"))).family());
}

} // namespace
