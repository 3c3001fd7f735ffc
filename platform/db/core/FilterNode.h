#pragma once

#include <memory>

#include <QString>
#include <QVariant>

enum class TCompareOperator { coEqual, coNotEqual, coLess, coGreater, coLessOrEqual, coGreaterOrEqual };

// One side of a comparison: a field by name, or a constant. A constant from
// filter text is a string or a number literal; a constant built in code is any
// QVariant (QString, a number, bool, QDate, QTime, QDateTime).
struct TFilterOperand {
    enum class TKind { Field, Value };
    TKind Kind = TKind::Value;
    QString FieldName;
    QVariant Value;
    // A string literal of filter text (as opposed to a number or a built value).
    bool IsStringLiteral = false;
    // A number literal of filter text, kept in Value as its text.
    bool IsNumberLiteral = false;
};

// A filter condition as a tree: comparisons joined by AND, OR and NOT. Parsed
// from a filter's text (ParseFilter), or built in code from values that must
// never be read as syntax:
//
//     dataSet.SetFilterCondition(TFilterNode::Compare("Keywords", TCompareOperator::coEqual, userText));
class TFilterNode {
public:
    enum class TKind { Compare, IsNull, IsNotNull, And, Or, Not };

    // fieldName <op> value. With partial, an = or <> comparison of text compares
    // the field's beginning with the value; a "*" in the value is an ordinary
    // character either way.
    static std::unique_ptr<TFilterNode> Compare(const QString& fieldName, TCompareOperator op,
                                                const QVariant& value, bool partial = false);
    static std::unique_ptr<TFilterNode> Compare(TFilterOperand left, TCompareOperator op,
                                                TFilterOperand right, bool partial);
    static std::unique_ptr<TFilterNode> IsNull(const QString& fieldName);
    static std::unique_ptr<TFilterNode> IsNotNull(const QString& fieldName);
    static std::unique_ptr<TFilterNode> And(std::unique_ptr<TFilterNode> left,
                                            std::unique_ptr<TFilterNode> right);
    static std::unique_ptr<TFilterNode> Or(std::unique_ptr<TFilterNode> left,
                                           std::unique_ptr<TFilterNode> right);
    static std::unique_ptr<TFilterNode> Not(std::unique_ptr<TFilterNode> operand);

    TKind Kind() const { return FKind; }
    TCompareOperator Operator() const { return FOperator; }
    bool Partial() const { return FPartial; }
    // The comparison's sides; for IsNull and IsNotNull the field is Left.
    const TFilterOperand& Left() const { return FLeftOperand; }
    const TFilterOperand& Right() const { return FRightOperand; }
    // The joined conditions (Not: Operand1 only).
    const TFilterNode* Operand1() const { return FOperand1.get(); }
    const TFilterNode* Operand2() const { return FOperand2.get(); }

    // A readable form of the condition, for display and logs.
    QString Description() const;

private:
    explicit TFilterNode(TKind kind) : FKind(kind) {}

    TKind FKind;
    TCompareOperator FOperator = TCompareOperator::coEqual;
    bool FPartial = false;
    TFilterOperand FLeftOperand;
    TFilterOperand FRightOperand;
    std::unique_ptr<TFilterNode> FOperand1;
    std::unique_ptr<TFilterNode> FOperand2;
};
