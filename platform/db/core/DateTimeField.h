#pragma once

#include "platform/db/core/Field.h"

// A date with a time of day; its text is DateTimeToStr's.
class TDateTimeField : public TField {
public:
    TDateTimeField();

    QString ValueText(const TFieldValue& value) const override;
    void SetAsString(const QString& value) override;
    TDateTime AsDateTime() const override;
    void SetAsDateTime(TDateTime value) override;
    double AsFloat() const override { return AsDateTime(); }
    void SetAsFloat(double value) override { SetAsDateTime(value); }
    QVariant Value() const override;

    // The stored value of a moment, and the moment of a stored value (of any
    // record; NULL gives 0). A stored value outside the years 1 to 9999 raises
    // EDatabaseError SFieldDateOutOfRange.
    virtual TFieldValue FromDateTime(TDateTime value) const;
    virtual TDateTime ToDateTime(const TFieldValue& value) const;

protected:
    TDateTimeField(TFieldType dataType, int displayWidth);

    // Raises SFieldDateOutOfRange unless IsInDateRange(value).
    void CheckStoredValue(const TFieldValue& value) const;

    virtual QString DateTimeText(TDateTime value) const;
    virtual TDateTime TextToDateTime(const QString& text) const;
};
