#pragma once

class QLocale;

// The measurement setting: true when the user's locale measures in the metric
// system (centimetre rulers, A4 paper, metric input), false for inches. Read once
// at start-up by ReadIntlSettings.
extern bool MetricMeasure;

// MetricMeasure from the default locale (QLocale(), which follows LC_MEASUREMENT).
void ReadIntlSettings();
// MetricMeasure from locale: true for the metric system, false for the imperial ones.
void ReadIntlSettings(const QLocale& locale);
