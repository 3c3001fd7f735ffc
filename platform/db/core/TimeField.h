#pragma once

#include "platform/db/core/DateTimeField.h"

// A time of day; its text is TimeToStr's. A written date is dropped.
class TTimeField : public TDateTimeField {
public:
    TTimeField();

    QVariant Value() const override;
    TFieldValue FromDateTime(TDateTime value) const override;
    TDateTime ToDateTime(const TFieldValue& value) const override;

protected:
    QString DateTimeText(TDateTime value) const override;
    TDateTime TextToDateTime(const QString& text) const override;
};
