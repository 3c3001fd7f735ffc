/*
 * Turns a parsed SELECT into a TSqlPlan that SQLite can run over a generated table. Plan fixes the
 * selected fields first, then writes the WHERE and ORDER BY texts. Along the way, ColumnName gives
 * each field it meets its column name, and Operand adds a binding for each constant or parameter.
 * The CREATE and INSERT texts come last, because only then is StoredFields complete. A translator
 * builds one plan and moves it out, so it serves one call of Plan.
 */
#include "platform/db/sql/SqlTranslator.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/sql/SqlValues.h"
#include "platform/rtl/Format.h"

#include <algorithm>

#include <QFileInfo>

namespace {

// Every SqlError this translator raises carries the engine's "Invalid SQL statement" text with the
// detail filled in.
[[noreturn]] void Invalid(const QString& detail) {
    throw EDBEngineError(TDBErrorCode::SqlError, Format(SInvalidSql, {detail}), QString());
}

class TTranslator {
public:
    TTranslator(const TSqlSelect& select, const std::vector<TFieldDefData>& fields, const TParams& params)
        : FSelect(select), FFields(fields), FParams(params) {}

    // SelectFields must run before the ORDER BY items, since OrderColumn checks a DISTINCT order
    // against SelectedFields.
    TSqlPlan Plan() {
        SelectFields();
        QString where;
        if (FSelect.Where)
            where = QStringLiteral(" WHERE ") + Condition(*FSelect.Where);
        QStringList order;
        for (const TSqlOrder& item : FSelect.OrderBy)
            order.append(OrderColumn(item));
        // Each group of equal selected values keeps its first record through MIN(rid). For
        // example, names "A", "B", "A" in records 0, 1, 2 give groups with MIN(rid) 0 and 1, so
        // rows 0 and 1. Appending MIN(rid) after the user's order breaks ties by first appearance.
        if (FSelect.Distinct) {
            QStringList groups;
            for (int field : FPlan.SelectedFields)
                groups.append(ColumnName(field));
            order.append(QStringLiteral("MIN(rid)"));
            FPlan.SelectText = QStringLiteral("SELECT MIN(rid) FROM t") + where +
                               QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", ")) +
                               QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
        } else {
            // Ordering by rid last keeps records that tie on every ORDER BY column in table order.
            // Without an ORDER BY, the result is simply in table order.
            order.append(QStringLiteral("rid"));
            FPlan.SelectText = QStringLiteral("SELECT rid FROM t") + where + QStringLiteral(" ORDER BY ") +
                               order.join(QStringLiteral(", "));
        }
        // This runs last because the WHERE, ORDER BY and GROUP BY texts are what add fields to
        // StoredFields.
        TableTexts();
        return std::move(FPlan);
    }

private:
    // SelectFields only records indexes and stores no column. A selected field reaches SQLite only
    // when something compares it, orders by it or groups by it.
    void SelectFields() {
        if (FSelect.AllColumns) {
            for (int i = 0; i < int(FFields.size()); ++i)
                FPlan.SelectedFields.push_back(i);
            return;
        }
        for (const TSqlColumnRef& column : FSelect.Columns)
            FPlan.SelectedFields.push_back(FieldIndex(column));
    }

    void TableTexts() {
        // rid INTEGER PRIMARY KEY makes rid the row's key, and the first "?" of the insert feeds
        // it.
        QStringList columns = {QStringLiteral("rid INTEGER PRIMARY KEY")};
        QStringList marks = {QStringLiteral("?")};
        for (std::size_t k = 0; k < FPlan.StoredFields.size(); ++k) {
            const TFieldType type = FFields[std::size_t(FPlan.StoredFields[k])].DataType;
            // The K in cK is the field's position in StoredFields, not its index among the table's
            // fields.
            columns.append(QStringLiteral("c%1 %2").arg(k).arg(SqliteColumnType(type)));
            marks.append(QStringLiteral("?"));
        }
        FPlan.CreateText =
            QStringLiteral("CREATE TABLE t (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
        FPlan.InsertText =
            QStringLiteral("INSERT INTO t VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    // A table named "data/customer.db" answers to "data/customer.db", "customer.db" and
    // "customer", and also to its correlation name, in any letter case. Empty names are skipped,
    // so an empty qualifier never matches through a missing correlation.
    bool NamesTheTable(const QString& qualifier) const {
        const QString fileName = QFileInfo(FSelect.TableName).fileName();
        for (const QString& name :
             {FSelect.Correlation, FSelect.TableName, fileName, QFileInfo(fileName).completeBaseName()})
            if (!name.isEmpty() && name.compare(qualifier, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    int FieldIndex(const TSqlColumnRef& column) const {
        if (!column.Qualifier.isEmpty() && !NamesTheTable(column.Qualifier))
            Invalid(QStringLiteral("unknown table '%1'").arg(column.Qualifier));
        // The first field whose name matches without regard to case wins.
        for (std::size_t i = 0; i < FFields.size(); ++i)
            if (FFields[i].Name.compare(column.Name, Qt::CaseInsensitive) == 0)
                return int(i);
        Invalid(QStringLiteral("unknown column '%1'").arg(column.Name));
    }

    // The generated name of the field's column in SQLite.
    QString ColumnName(int field) {
        // A field gets its column the first time it is named, and the same column every later
        // time. For example, fields 4 then 2 then 4 give c0, c1, c0, with StoredFields {4, 2}.
        auto found = std::find(FPlan.StoredFields.begin(), FPlan.StoredFields.end(), field);
        if (found == FPlan.StoredFields.end()) {
            FPlan.StoredFields.push_back(field);
            found = FPlan.StoredFields.end() - 1;
        }
        return QStringLiteral("c%1").arg(found - FPlan.StoredFields.begin());
    }

    QString OrderColumn(const TSqlOrder& item) {
        const int field = FieldIndex(item.Column);
        const auto& selected = FPlan.SelectedFields;
        // Under GROUP BY, a column that is not grouped has no single value per group, so DISTINCT
        // may only order by selected fields.
        if (FSelect.Distinct && std::find(selected.begin(), selected.end(), field) == selected.end())
            Invalid(QStringLiteral("ORDER BY column '%1' is not selected").arg(item.Column.Name));
        return ColumnName(field) + (item.Descending ? QStringLiteral(" DESC") : QString());
    }

    QString Condition(const TSqlCondition& condition) {
        switch (condition.Kind) {
        case TSqlCondition::TKind::And:
            return Joined(condition, QStringLiteral(" AND "));
        case TSqlCondition::TKind::Or:
            return Joined(condition, QStringLiteral(" OR "));
        case TSqlCondition::TKind::Not:
            // The parentheses around each generated condition keep the tree's own grouping,
            // whatever SQLite's precedence would do.
            return QStringLiteral("(NOT ") + Condition(*condition.Left) + QLatin1Char(')');
        case TSqlCondition::TKind::IsNull:
            // An operand that is not a column becomes a binding with no column type, so it is
            // bound as the constant itself.
            return QLatin1Char('(') + Operand(condition.Value1, nullptr) +
                   (condition.Negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        case TSqlCondition::TKind::Like:
            return Like(condition);
        case TSqlCondition::TKind::Compare:
            break;
        }
        return Compare(condition);
    }

    // Left before right: the bindings follow the order of the "?" in the text.
    QString Joined(const TSqlCondition& condition, const QString& word) {
        const QString left = Condition(*condition.Left);
        const QString right = Condition(*condition.Right);
        return QLatin1Char('(') + left + word + right + QLatin1Char(')');
    }

    // A column's generated name, or "?" bound to a constant or parameter as a
    // value of the other side's column (when the other side is one).
    QString Operand(const TSqlValue& value, const TSqlValue* other) {
        // Only columns get names in the text, so no constant or parameter can reach the SQL as
        // text.
        if (value.Kind == TSqlValue::TKind::Column)
            return ColumnName(FieldIndex(value.Column));
        FPlan.Bindings.push_back(Bound(value, other));
        return QStringLiteral("?");
    }

    TSqliteValue Bound(const TSqlValue& value, const TSqlValue* other) const {
        TFieldType type = TFieldType::ftUnknown;
        QString name;
        // The other side's column decides how a constant is bound, so '2024-01-05' against a date
        // column becomes a day count. When both sides are constants, type stays ftUnknown.
        if (other && other->Kind == TSqlValue::TKind::Column) {
            const TFieldDefData& field = FFields[std::size_t(FieldIndex(other->Column))];
            type = field.DataType;
            name = field.Name;
        }
        if (value.Kind == TSqlValue::TKind::Parameter)
            return SqliteParameter(FParams.ParamByName(value.Text), type, name);
        return SqliteConstant(value, type, name);
    }

    // An empty text is no value to the engine: "= ''" finds the text fields
    // without one, "<> ''" those with one.
    bool IsEmptyText(const TSqlValue& value) const {
        // The engine stores no empty text, so an empty string or empty string parameter stands for
        // a missing value.
        if (value.Kind == TSqlValue::TKind::String)
            return value.Text.isEmpty();
        if (value.Kind == TSqlValue::TKind::Parameter) {
            const TParam& param = FParams.ParamByName(value.Text);
            return param.DataType() == TFieldType::ftString && param.AsString().isEmpty();
        }
        return false;
    }

    QString Compare(const TSqlCondition& condition) {
        // After the swap, column points at whichever side is a column, if either is. This allows
        // "'' = name" as well as "name = ''".
        const TSqlValue* column = &condition.Value1;
        const TSqlValue* constant = &condition.Value2;
        if (column->Kind != TSqlValue::TKind::Column)
            std::swap(column, constant);
        const bool equality =
            condition.Operator == QLatin1String("=") || condition.Operator == QLatin1String("<>");
        // No binding is pushed on this path, which matches the text having no "?". Text columns
        // are the only ones rewritten, so a number column compared with '' still goes through
        // Bound.
        if (equality && column->Kind == TSqlValue::TKind::Column && IsEmptyText(*constant) &&
            IsTextType(FFields[std::size_t(FieldIndex(column->Column))].DataType))
            return QLatin1Char('(') + Operand(*column, nullptr) +
                   (condition.Operator == QLatin1String("=") ? QStringLiteral(" IS NULL)")
                                                             : QStringLiteral(" IS NOT NULL)"));
        // Each side is typed by the other, and left is bound before right so the bindings follow
        // the order of the "?".
        const QString left = Operand(condition.Value1, &condition.Value2);
        const QString right = Operand(condition.Value2, &condition.Value1);
        return QLatin1Char('(') + left + QLatin1Char(' ') + condition.Operator + QLatin1Char(' ') + right +
               QLatin1Char(')');
    }

    // LIKE becomes GLOB, which counts letter case as the engine did.
    QString Like(const TSqlCondition& condition) {
        // LIKE needs a column on the left and a constant or parameter on the right; a column as
        // the pattern is not supported.
        if (condition.Value1.Kind != TSqlValue::TKind::Column ||
            condition.Value2.Kind == TSqlValue::TKind::Column)
            throw EDBEngineError(TDBErrorCode::NotSupported);
        const int field = FieldIndex(condition.Value1.Column);
        if (!IsTextType(FFields[std::size_t(field)].DataType))
            Invalid(
                QStringLiteral("LIKE needs a text column, not '%1'").arg(FFields[std::size_t(field)].Name));
        const QString column = ColumnName(field);
        QString pattern = condition.Value2.Text;
        if (condition.Value2.Kind == TSqlValue::TKind::Parameter) {
            const TParam& param = FParams.ParamByName(condition.Value2.Text);
            // A NULL pattern is bound as NULL. GLOB with NULL is NULL, and so is NOT of it, so no
            // record matches whether or not the LIKE is negated.
            if (param.IsNull()) {
                FPlan.Bindings.push_back({});
                return QStringLiteral("(") + column + QStringLiteral(" GLOB ?)");
            }
            pattern = param.AsString();
        }
        // The pattern always travels as a binding. For example, 'A%' binds "A*", and "name LIKE
        // 'A%'" becomes "(c0 GLOB ?)".
        FPlan.Bindings.push_back(TSqliteValue::OfText(LikeToGlob(pattern)));
        return condition.Negated ? QStringLiteral("(NOT (") + column + QStringLiteral(" GLOB ?))")
                                 : QLatin1Char('(') + column + QStringLiteral(" GLOB ?)");
    }

    const TSqlSelect& FSelect;
    const std::vector<TFieldDefData>& FFields;
    const TParams& FParams;
    TSqlPlan FPlan;
};

} // namespace

TSqlPlan TranslateSql(const TSqlSelect& select, const std::vector<TFieldDefData>& fields,
                      const TParams& params) {
    // The translator keeps references to its arguments, and those only need to live for this one
    // call.
    return TTranslator(select, fields, params).Plan();
}
