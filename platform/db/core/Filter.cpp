/*
 * Binds a parsed filter tree to a table's field definitions once, and then tests records against
 * the bound tree. Bind walks the TFilterNode tree recursively. Each field name becomes a
 * zero-based place in the record, together with a new field object of the field's type that
 * renders text and moments. Each constant is converted to text or to a number, according to how
 * the field it meets compares. Matching then reads only record values: each bound node evaluates
 * its children and combines their answers. Every failure happens while binding and raises
 * EDBEngineError with the InvalidFilter code.
 */
#include "platform/db/core/Filter.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/DateTimeField.h"
#include "platform/db/core/FieldDefs.h"
#include "platform/db/core/FieldText.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Variants.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// Base of the bound tree: each node owns its children and answers for one record at a time.
class TFilter::TBoundNode {
public:
    virtual ~TBoundNode() = default;
    virtual bool Matches(const TRecord& record) const = 0;
};

namespace {

using TBoundNode = TFilter::TBoundNode;

// Every binding failure goes through here, so callers see one exception type, whose text is detail
// wrapped in the invalid-filter message.
[[noreturn]] void BindError(const QString& detail) {
    throw EDBEngineError(TDBErrorCode::InvalidFilter, Format(SInvalidFilter, {detail}), QString());
}

// Fields compare by their text or by a number (numbers, Booleans as 0 and 1,
// dates and times as moments).
enum class TCompareKind { Text, Number };

// Decimal, Boolean and the date and time kinds all compare as doubles, while Text, Bytes and Null
// fall back to text. For example, a Boolean True compares as 1.0, so 'Active > 0' holds for it.
TCompareKind CompareKindOf(TFieldType type) {
    switch (ValueKindOf(type)) {
    case TFieldValue::TKind::Integer:
    case TFieldValue::TKind::Float:
    case TFieldValue::TKind::Decimal:
    case TFieldValue::TKind::Boolean:
    case TFieldValue::TKind::Date:
    case TFieldValue::TKind::Time:
    case TFieldValue::TKind::DateTime:
        return TCompareKind::Number;
    default:
        return TCompareKind::Text;
    }
}

// One side's value at match time. When Null is set the other members are unused; otherwise only
// the member for the operand's compare kind is filled.
struct TComparable {
    bool Null = true;
    QString Text;
    double Number = 0;
};

// One side of a bound comparison: a field's place in the record, or a constant.
struct TBoundOperand {
    // False for a constant, whose prepared value in Constant is answered unchanged for every
    // record.
    bool IsField = false;
    // Zero-based place in record.Values, derived from the one-based FieldNo.
    std::size_t Index = 0;
    // Gives the texts and moments of the field's values.
    std::shared_ptr<const TField> Field;
    // The field's declared type, which constants are converted to when they are bound against this
    // operand.
    TFieldType Type = TFieldType::ftUnknown;
    TCompareKind Kind = TCompareKind::Text;
    TComparable Constant;

    // Answers Null when the record has fewer values than Index or the field has no value, so a
    // missing value acts as NULL in every comparison.
    TComparable Of(const TRecord& record) const {
        if (!IsField) {
            return Constant;
        }
        TComparable result;
        if (Index >= record.Values.size() || Field == nullptr) {
            return result;
        }
        // A copy, so that an undecoded record stays so.
        const TFieldValue value = record.Values.Value(Index);
        if (value.IsNull()) {
            return result;
        }
        result.Null = false;
        if (Kind == TCompareKind::Text) {
            result.Text = Field->ValueText(value);
        } else {
            result.Number = NumberOf(value);
        }
        return result;
    }

    // Integer, Float and Boolean convert directly, and Decimal parses its digit text: "-123.4500"
    // gives -123.45. Date, Time and DateTime go through the field's ToDateTime, the same moment
    // scale that constants are converted into. Any other kind, or a field that is not a
    // TDateTimeField, gives 0.
    double NumberOf(const TFieldValue& value) const {
        switch (value.Kind()) {
        case TFieldValue::TKind::Integer:
            return static_cast<double>(value.AsInteger());
        case TFieldValue::TKind::Float:
            return value.AsFloat();
        case TFieldValue::TKind::Decimal:
            return value.AsDecimal().toDouble();
        case TFieldValue::TKind::Boolean:
            return value.AsBoolean() ? 1.0 : 0.0;
        default:
            break;
        }
        const auto* moments = dynamic_cast<const TDateTimeField*>(Field.get());
        return moments != nullptr ? moments->ToDateTime(value) : 0.0;
    }
};

// Renders a constant as text comparisons see it. Dates and times use the library's date
// formatting, floats use FloatToText, Booleans become True or False, and anything else uses
// QVariant's toString.
QString VariantText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return DateToStr(QDateToDateTime(value.toDate()));
    case QMetaType::QTime:
        return TimeToStr(MSecsToDateTime(value.toTime().msecsSinceStartOfDay()));
    case QMetaType::QDateTime:
        return DateTimeToStr(QDateTimeToDateTime(value.toDateTime()));
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// A constant as a moment for a date, time or date-and-time field.
bool MomentOf(const QVariant& value, TFieldType type, double& moment) {
    // QDate, QTime and QDateTime convert directly; an EConvertError from that conversion makes the
    // constant invalid instead of escaping. A numeric constant is taken as a moment already. Any
    // other value is parsed as text: date only for ftDate, time only for ftTime, and date and time
    // otherwise.
    try {
        switch (value.typeId()) {
        case QMetaType::QDate:
            moment = QDateToDateTime(value.toDate());
            return true;
        case QMetaType::QTime:
            moment = MSecsToDateTime(value.toTime().msecsSinceStartOfDay());
            return true;
        case QMetaType::QDateTime:
            moment = QDateTimeToDateTime(value.toDateTime());
            return true;
        default:
            break;
        }
    } catch (const EConvertError&) {
        return false;
    }
    if (IsNumericVariant(value)) {
        moment = value.toDouble();
        return true;
    }
    const QString text = value.toString();
    TDateTime result = 0;
    const bool ok = type == TFieldType::ftDate   ? TryStrToDate(text, result)
                    : type == TFieldType::ftTime ? TryStrToTime(text, result)
                                                 : TryStrToDateTime(text, result);
    // Set even when parsing fails; the caller decides by the returned flag alone.
    moment = result;
    return ok;
}

// A constant as the number a field of the type compares by.
bool NumberOfConstant(const QVariant& value, TFieldType type, double& number) {
    // Date and time fields take the moment conversion. Otherwise a bool or numeric constant is
    // used directly, with true as 1. A Boolean field reads other text as a Boolean word, and any
    // other field parses text with TryTextToFloat, so '12' against an Integer field compares as
    // 12.
    const TFieldValue::TKind kind = ValueKindOf(type);
    if (kind == TFieldValue::TKind::Date || kind == TFieldValue::TKind::Time ||
        kind == TFieldValue::TKind::DateTime) {
        return MomentOf(value, type, number);
    }
    if (value.typeId() == QMetaType::Bool || IsNumericVariant(value)) {
        number = value.typeId() == QMetaType::Bool ? (value.toBool() ? 1.0 : 0.0) : value.toDouble();
        return true;
    }
    if (kind == TFieldValue::TKind::Boolean) {
        bool flag = false;
        const bool ok = TryTextToBoolean(value.toString(), flag);
        number = flag ? 1.0 : 0.0;
        return ok;
    }
    return TryTextToFloat(value.toString(), number);
}

// Resolves the name through the field definitions and derives the place from FieldNo. A field
// object of the definition's type and size is created for the operand and used only to render
// values.
TBoundOperand BindField(const QString& name, const TFieldDefs& fieldDefs) {
    const int index = fieldDefs.IndexOf(name);
    if (index < 0) {
        BindError(Format(SFieldNotFound, {name}));
    }
    const TFieldDef& def = fieldDefs.Items(index);
    TBoundOperand operand;
    operand.IsField = true;
    operand.Index = static_cast<std::size_t>(def.FieldNo() - 1);
    operand.Field = CreateFieldOfType(def.DataType(), def.Size());
    operand.Type = def.DataType();
    operand.Kind = CompareKindOf(def.DataType());
    return operand;
}

// A constant bound for comparing with field (null: with another constant).
TBoundOperand BindConstant(const QVariant& value, const TBoundOperand* field, const QString& fieldName) {
    // A missing or null constant stays Null, which then matches only an = against a text field
    // whose text is empty. With no field, the constant's own type picks the kind: numeric
    // QVariants compare as numbers, everything else as text. With a field, the constant takes the
    // field's kind and must convert to it, or binding fails.
    TBoundOperand operand;
    if (!value.isValid() || value.isNull()) {
        return operand;
    }
    operand.Constant.Null = false;
    if (field == nullptr) {
        operand.Kind = IsNumericVariant(value) ? TCompareKind::Number : TCompareKind::Text;
    } else {
        operand.Kind = field->Kind;
    }
    if (operand.Kind == TCompareKind::Text) {
        operand.Constant.Text = VariantText(value);
    } else if (field == nullptr) {
        operand.Constant.Number = value.toDouble();
    } else if (!NumberOfConstant(value, field->Type, operand.Constant.Number)) {
        BindError(
            QStringLiteral("'%1' is not a valid value for field '%2'").arg(VariantText(value), fieldName));
    }
    return operand;
}

// Swapping sides must flip the ordering operators, so 5 < Qty becomes Qty > 5. The operators = and
// <> are symmetric and stay as they are.
TCompareOperator Mirrored(TCompareOperator op) {
    switch (op) {
    case TCompareOperator::coLess:
        return TCompareOperator::coGreater;
    case TCompareOperator::coGreater:
        return TCompareOperator::coLess;
    case TCompareOperator::coLessOrEqual:
        return TCompareOperator::coGreaterOrEqual;
    case TCompareOperator::coGreaterOrEqual:
        return TCompareOperator::coLessOrEqual;
    default:
        return op;
    }
}

// Maps a three-way comparison result onto the operator; for example, -1 holds for <, <= and <>.
bool Holds(TCompareOperator op, int comparison) {
    switch (op) {
    case TCompareOperator::coEqual:
        return comparison == 0;
    case TCompareOperator::coNotEqual:
        return comparison != 0;
    case TCompareOperator::coLess:
        return comparison < 0;
    case TCompareOperator::coGreater:
        return comparison > 0;
    case TCompareOperator::coLessOrEqual:
        return comparison <= 0;
    case TCompareOperator::coGreaterOrEqual:
        break;
    }
    return comparison >= 0;
}

class TCompareNode : public TBoundNode {
public:
    TCompareNode(TBoundOperand left, TCompareOperator op, TBoundOperand right, bool prefix,
                 Qt::CaseSensitivity sensitivity)
        : FLeft(std::move(left)), FRight(std::move(right)), FOperator(op), FPrefix(prefix),
          FSensitivity(sensitivity) {}

    // Both sides are evaluated for each record. Binding gives every non-null pair the same compare
    // kind, so the left side's kind decides between number and text.
    bool Matches(const TRecord& record) const override {
        const TComparable left = FLeft.Of(record);
        const TComparable right = FRight.Of(record);
        // Every other comparison involving NULL is false, including NULL = NULL and any <>, < or
        // >.
        if (left.Null || right.Null) {
            // A NULL text equals the empty string, and nothing else.
            const TComparable& other = left.Null ? right : left;
            return FOperator == TCompareOperator::coEqual && FLeft.Kind == TCompareKind::Text &&
                   !other.Null && other.Text.isEmpty();
        }
        if (FLeft.Kind == TCompareKind::Number) {
            // Two less-than tests build the three-way result, so the numbers need no other
            // ordering.
            return Holds(FOperator, left.Number < right.Number ? -1 : (right.Number < left.Number ? 1 : 0));
        }
        // Prefix mode only ever arrives with = or <>. The = operator holds when the field's text
        // begins with the constant, and <> holds when it does not; for example, 'Smithson' =
        // 'Smith*' holds.
        if (FPrefix) {
            const bool begins = left.Text.startsWith(right.Text, FSensitivity);
            return FOperator == TCompareOperator::coEqual ? begins : !begins;
        }
        // Orders by QString's UTF-16 code units, with case folded when insensitive, not by the
        // table's code page.
        return Holds(FOperator, left.Text.compare(right.Text, FSensitivity));
    }

private:
    TBoundOperand FLeft;
    TBoundOperand FRight;
    TCompareOperator FOperator;
    bool FPrefix;
    Qt::CaseSensitivity FSensitivity;
};

class TIsNullNode : public TBoundNode {
public:
    TIsNullNode(std::size_t index, bool expected) : FIndex(index), FExpected(expected) {}

    // A place beyond the record counts as NULL. Expected is true for IS NULL and false for IS NOT
    // NULL.
    bool Matches(const TRecord& record) const override {
        const bool null = FIndex >= record.Values.size() || record.Values.Value(FIndex).IsNull();
        return null == FExpected;
    }

private:
    std::size_t FIndex;
    bool FExpected;
};

class TJoinNode : public TBoundNode {
public:
    TJoinNode(std::unique_ptr<TBoundNode> left, std::unique_ptr<TBoundNode> right, bool all)
        : FLeft(std::move(left)), FRight(std::move(right)), FAll(all) {}

    // All selects AND. Short-circuit evaluation skips the right side once the left side has
    // decided.
    bool Matches(const TRecord& record) const override {
        return FAll ? FLeft->Matches(record) && FRight->Matches(record)
                    : FLeft->Matches(record) || FRight->Matches(record);
    }

private:
    std::unique_ptr<TBoundNode> FLeft;
    std::unique_ptr<TBoundNode> FRight;
    bool FAll;
};

class TNotNode : public TBoundNode {
public:
    explicit TNotNode(std::unique_ptr<TBoundNode> operand) : FOperand(std::move(operand)) {}

    // Negates the whole answer, so NOT (Name = 'x') holds for a NULL Name, whose comparison is
    // false.
    bool Matches(const TRecord& record) const override { return !FOperand->Matches(record); }

private:
    std::unique_ptr<TBoundNode> FOperand;
};

// A comparison binds in one of three shapes: two constants, two fields of the same compare kind,
// or a field with a constant converted to that field's type.
std::unique_ptr<TBoundNode> BindComparison(const TFilterNode& node, const TFieldDefs& fieldDefs,
                                           TFilterOptions options) {
    // The field goes to the left, so that a partial compare tests the field's beginning.
    TFilterOperand left = node.Left();
    TFilterOperand right = node.Right();
    TCompareOperator op = node.Operator();
    // Only a constant on the left facing a field is swapped, so 'Sm*' = Name becomes Name = 'Sm*',
    // and the star rule below then applies.
    if (left.Kind != TFilterOperand::TKind::Field && right.Kind == TFilterOperand::TKind::Field) {
        std::swap(left, right);
        op = Mirrored(op);
    }
    // foCaseInsensitive affects text comparisons only; numbers ignore it.
    const Qt::CaseSensitivity sensitivity =
        options.testFlag(TFilterOption::foCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (left.Kind != TFilterOperand::TKind::Field) {
        // With two constants, the second takes the first one's kind, and a number is converted as
        // for a field whose type is left unknown.
        TBoundOperand constant1 = BindConstant(left.Value, nullptr, QString());
        TBoundOperand constant2 = BindConstant(right.Value, &constant1, QString());
        return std::make_unique<TCompareNode>(std::move(constant1), op, std::move(constant2), false,
                                              sensitivity);
    }
    TBoundOperand field = BindField(left.FieldName, fieldDefs);
    if (right.Kind == TFilterOperand::TKind::Field) {
        TBoundOperand other = BindField(right.FieldName, fieldDefs);
        // A text field against a numeric one is refused at bind time rather than compared.
        if (other.Kind != field.Kind) {
            BindError(QStringLiteral("field '%1' cannot be compared with field '%2'")
                          .arg(left.FieldName, right.FieldName));
        }
        return std::make_unique<TCompareNode>(std::move(field), op, std::move(other), false, sensitivity);
    }
    const bool equality = op == TCompareOperator::coEqual || op == TCompareOperator::coNotEqual;
    const bool text = field.Kind == TCompareKind::Text;
    // Prefix mode comes from the node's partial flag or from a trailing star below, and only for =
    // or <> on a text field; elsewhere the partial flag is ignored.
    bool prefix = equality && text && node.Partial();
    QVariant value = right.Value;
    // The engine's partial compare: 'abc*' means "begins with abc".
    const QString literal = value.toString();
    // The star rule applies only to string literals from filter text, so a value built in code
    // keeps its '*' as an ordinary character. foNoPartialCompare switches the rule off. For
    // example, Name = 'Sm*' tests whether Name begins with 'Sm'.
    if (equality && text && right.IsStringLiteral && literal.endsWith(QLatin1Char('*')) &&
        !options.testFlag(TFilterOption::foNoPartialCompare)) {
        prefix = true;
        value = literal.chopped(1);
    }
    TBoundOperand constant = BindConstant(value, &field, left.FieldName);
    return std::make_unique<TCompareNode>(std::move(field), op, std::move(constant), prefix, sensitivity);
}

// Recurses over the tree, and a failure in any subtree aborts the whole binding. IS NULL and IS
// NOT NULL nodes keep only the field's place.
std::unique_ptr<TBoundNode> Bind(const TFilterNode& node, const TFieldDefs& fieldDefs,
                                 TFilterOptions options) {
    switch (node.Kind()) {
    case TFilterNode::TKind::Compare:
        return BindComparison(node, fieldDefs, options);
    case TFilterNode::TKind::IsNull:
    case TFilterNode::TKind::IsNotNull:
        return std::make_unique<TIsNullNode>(BindField(node.Left().FieldName, fieldDefs).Index,
                                             node.Kind() == TFilterNode::TKind::IsNull);
    case TFilterNode::TKind::And:
    case TFilterNode::TKind::Or:
        return std::make_unique<TJoinNode>(Bind(*node.Operand1(), fieldDefs, options),
                                           Bind(*node.Operand2(), fieldDefs, options),
                                           node.Kind() == TFilterNode::TKind::And);
    case TFilterNode::TKind::Not:
        break;
    }
    // Not is the only kind left, and it binds Operand1 alone.
    return std::make_unique<TNotNode>(Bind(*node.Operand1(), fieldDefs, options));
}

} // namespace

// All name lookups and constant conversions happen here, once. An invalid condition throws from
// the constructor, so no TFilter exists for it.
TFilter::TFilter(const TFilterNode& condition, const TFieldDefs& fieldDefs, TFilterOptions options)
    : FRoot(Bind(condition, fieldDefs, options)) {}

TFilter::~TFilter() = default;

// Matching converts no constants; each record costs only its value reads and the comparisons of
// each node.
bool TFilter::Matches(const TRecord& record) const {
    return FRoot->Matches(record);
}
