/*
 * Builds filter condition trees through factory functions and renders them back as readable filter
 * text. Each factory allocates a node of one kind and fills only the members that kind uses.
 * Comparisons get their operands, operator and partial flag; IS NULL nodes get the left operand;
 * joins get their child nodes. Description walks the tree recursively and puts every AND, OR and
 * NOT child in parentheses, so the rendered grouping follows the tree and not operator precedence.
 */
#include "platform/db/core/FilterNode.h"

#include "platform/db/core/FilterParser.h"

#include <QRegularExpression>

namespace {

// Gives the spelling the parser accepts for each operator; >= is reached through the last
// enumerator.
QString OperatorText(TCompareOperator op) {
    switch (op) {
    case TCompareOperator::coEqual:
        return QStringLiteral("=");
    case TCompareOperator::coNotEqual:
        return QStringLiteral("<>");
    case TCompareOperator::coLess:
        return QStringLiteral("<");
    case TCompareOperator::coGreater:
        return QStringLiteral(">");
    case TCompareOperator::coLessOrEqual:
        return QStringLiteral("<=");
    case TCompareOperator::coGreaterOrEqual:
        break;
    }
    return QStringLiteral(">=");
}

// Names made only of ASCII letters, digits and underscores that do not start with a digit stay
// bare, and every other name is bracketed to read as one name. For example, Last Name gives [Last
// Name], and a name with an accented letter is bracketed too.
QString FieldText(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch() ? name : QLatin1Char('[') + name + QLatin1Char(']');
}

// String constants are quoted, with inner quotes doubled. A number literal from filter text is
// held as a QString but written bare, like any other value rendered with toString. For example,
// O'Neil gives 'O''Neil', and 12.5 typed in filter text stays 12.5.
QString OperandText(const TFilterOperand& operand) {
    if (operand.Kind == TFilterOperand::TKind::Field) {
        return FieldText(operand.FieldName);
    }
    const QVariant& value = operand.Value;
    const bool text = value.typeId() == QMetaType::QString && !operand.IsNumberLiteral;
    return text ? QuotedFilterString(value.toString()) : value.toString();
}

// A field operand carries only its name; its Value stays an invalid QVariant.
TFilterOperand FieldOperand(const QString& fieldName) {
    TFilterOperand operand;
    operand.Kind = TFilterOperand::TKind::Field;
    operand.FieldName = fieldName;
    return operand;
}

} // namespace

// The value becomes a constant that is never a string literal, so a '*' in it is never read as the
// partial marker; only partial asks for a prefix comparison.
std::unique_ptr<TFilterNode> TFilterNode::Compare(const QString& fieldName, TCompareOperator op,
                                                  const QVariant& value, bool partial) {
    TFilterOperand constant;
    constant.Value = value;
    return Compare(FieldOperand(fieldName), op, std::move(constant), partial);
}

std::unique_ptr<TFilterNode> TFilterNode::Compare(TFilterOperand left, TCompareOperator op,
                                                  TFilterOperand right, bool partial) {
    // Built with new because the constructor is private and std::make_unique cannot reach it.
    std::unique_ptr<TFilterNode> node(new TFilterNode(TKind::Compare));
    node->FLeftOperand = std::move(left);
    node->FOperator = op;
    node->FRightOperand = std::move(right);
    node->FPartial = partial;
    return node;
}

std::unique_ptr<TFilterNode> TFilterNode::IsNull(const QString& fieldName) {
    std::unique_ptr<TFilterNode> node(new TFilterNode(TKind::IsNull));
    node->FLeftOperand = FieldOperand(fieldName);
    return node;
}

std::unique_ptr<TFilterNode> TFilterNode::IsNotNull(const QString& fieldName) {
    std::unique_ptr<TFilterNode> node(new TFilterNode(TKind::IsNotNull));
    node->FLeftOperand = FieldOperand(fieldName);
    return node;
}

std::unique_ptr<TFilterNode> TFilterNode::And(std::unique_ptr<TFilterNode> left,
                                              std::unique_ptr<TFilterNode> right) {
    std::unique_ptr<TFilterNode> node(new TFilterNode(TKind::And));
    node->FOperand1 = std::move(left);
    node->FOperand2 = std::move(right);
    return node;
}

std::unique_ptr<TFilterNode> TFilterNode::Or(std::unique_ptr<TFilterNode> left,
                                             std::unique_ptr<TFilterNode> right) {
    std::unique_ptr<TFilterNode> node(new TFilterNode(TKind::Or));
    node->FOperand1 = std::move(left);
    node->FOperand2 = std::move(right);
    return node;
}

std::unique_ptr<TFilterNode> TFilterNode::Not(std::unique_ptr<TFilterNode> operand) {
    std::unique_ptr<TFilterNode> node(new TFilterNode(TKind::Not));
    node->FOperand1 = std::move(operand);
    return node;
}

// For example, A = 1 AND NOT B IS NULL reads back as (A = 1) AND (NOT (B IS NULL)).
QString TFilterNode::Description() const {
    switch (FKind) {
    case TKind::Compare:
        return OperandText(FLeftOperand) + QLatin1Char(' ') + OperatorText(FOperator) + QLatin1Char(' ') +
               OperandText(FRightOperand) + (FPartial ? QStringLiteral(" (partial)") : QString());
    case TKind::IsNull:
        return FieldText(FLeftOperand.FieldName) + QStringLiteral(" IS NULL");
    case TKind::IsNotNull:
        return FieldText(FLeftOperand.FieldName) + QStringLiteral(" IS NOT NULL");
    case TKind::And:
        return QLatin1Char('(') + FOperand1->Description() + QStringLiteral(") AND (") +
               FOperand2->Description() + QLatin1Char(')');
    case TKind::Or:
        return QLatin1Char('(') + FOperand1->Description() + QStringLiteral(") OR (") +
               FOperand2->Description() + QLatin1Char(')');
    case TKind::Not:
        break;
    }
    return QStringLiteral("NOT (") + FOperand1->Description() + QLatin1Char(')');
}
