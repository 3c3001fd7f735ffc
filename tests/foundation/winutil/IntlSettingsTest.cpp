/*
 * Tests that ReadIntlSettings sets the global MetricMeasure from a locale's measurement system. It
 * does so both for a locale passed in and for the default locale when no locale is passed. The
 * expected values follow what Qt reports for each locale.
 */
#include "foundation/winutil/IntlSettings.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

TEST(IntlSettingsTest, MetricMeasureFollowsTheLocalesMeasurementSystem) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"en_US", false}, {"de_DE", true}, {"fr_FR", true}, {"en_GB", false}, {"C", true}};
    for (const auto& [name, metric] : cases) {
        SCOPED_TRACE(name);
        // MetricMeasure is first set to the opposite of the expected value, so the check proves
        // that ReadIntlSettings wrote it and did not just leave an earlier value.
        MetricMeasure = !metric;
        ReadIntlSettings(QLocale(QString::fromLatin1(name)));
        EXPECT_EQ(MetricMeasure, metric);
    }
}

TEST(IntlSettingsTest, PlainReadUsesTheDefaultLocale) {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    ReadIntlSettings();
    EXPECT_FALSE(MetricMeasure);
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    ReadIntlSettings();
    EXPECT_TRUE(MetricMeasure);
    // The default locale is put back to the system locale so that later tests see the usual
    // setting.
    QLocale::setDefault(QLocale::system());
    ReadIntlSettings();
    EXPECT_EQ(MetricMeasure, QLocale::system().measurementSystem() == QLocale::MetricSystem);
}

} // namespace
