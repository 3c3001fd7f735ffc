/*
 * Sets the global MetricMeasure from a locale's measurement system, by default the default locale.
 */
#include "foundation/winutil/IntlSettings.h"

#include <QLocale>

bool MetricMeasure = false;

void ReadIntlSettings() {
    ReadIntlSettings(QLocale());
}

void ReadIntlSettings(const QLocale& locale) {
    MetricMeasure = locale.measurementSystem() == QLocale::MetricSystem;
}
