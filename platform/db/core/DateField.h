#pragma once

#include "platform/db/core/DateTimeField.h"

// A date without a time; its text is DateToStr's. A written time of day is dropped.
class TDateField : public TDateTimeField {
public:
    TDateField();

    QVariant Value() const override;
    TFieldValue FromDateTime(TDateTime value) const override;
    TDateTime ToDateTime(const TFieldValue& value) const override;

protected:
    QString DateTimeText(TDateTime value) const override;
    TDateTime TextToDateTime(const QString& text) const override;
};
