#include "platform/gdi/FontDatabaseWarmUp.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace {

// Text measured and families listed while the database is filled beside them come
// out as they do once it is filled.
TEST(FontDatabaseWarmUp, TextMeasuredBesideItMeasuresTheSame) {
    const QFont serif(QStringLiteral("Serif"), 12);
    const QString text = QStringLiteral("Brevity, wit: Łódź Ελλάδα");
    QStringList families;
    int width = 0;
    QString matched;
    {
        const std::jthread warmUp = StartFontDatabaseWarmUp();
        width = QFontMetrics(serif).horizontalAdvance(text);
        families = QFontDatabase::families();
        matched = QFontInfo(serif).family();
    }
    EXPECT_FALSE(families.isEmpty());
    EXPECT_EQ(families, QFontDatabase::families());
    EXPECT_EQ(matched, QFontInfo(serif).family());
    EXPECT_EQ(width, QFontMetrics(serif).horizontalAdvance(text));
}

} // namespace
