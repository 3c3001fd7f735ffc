/*
 * Parses one SELECT of the local SQL by recursive descent over the lexer's tokens into a
 * TSqlSelect. The clauses come in fixed order, and the WHERE condition becomes a tree in which OR
 * binds loosest, then AND, then NOT. One cursor over the token vector is shared by all methods,
 * and Peek and Take never move past the final End token. Errors are of two kinds. A keyword or
 * form this SQL does not do raises EDBEngineError NotSupported, checked before the syntax error so
 * it takes precedence. Anything else raises SqlError with the token's position.
 */
#include "platform/db/sql/SqlParser.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/sql/SqlLexer.h"
#include "platform/rtl/Format.h"

namespace {

using TKind = TSqlToken::TKind;

// Words that start what this SQL does not do.
const char* const UnsupportedWords[] = {"INSERT", "UPDATE", "DELETE", "CREATE",  "DROP",   "ALTER",   "JOIN",
                                        "INNER",  "LEFT",   "RIGHT",  "FULL",    "CROSS",  "NATURAL", "GROUP",
                                        "HAVING", "UNION",  "IN",     "BETWEEN", "EXISTS", "SELECT"};

// Reserved words cannot stand as bare names; quoting one, as "Order", lets it name a column or
// table.
const char* const ReservedWords[] = {"SELECT", "DISTINCT", "FROM", "WHERE", "ORDER", "BY", "ASC",
                                     "DESC",   "AND",      "OR",   "NOT",   "LIKE",  "IS", "NULL"};

class TParser {
public:
    // The whole statement is tokenized up front, so an unclosed string or bad character fails
    // before any parsing.
    explicit TParser(const QString& statement) : FTokens(SqlTokens(statement)) {}

    TSqlSelect Select() {
        if (!Peek().IsKeyword("SELECT")) {
            RefuseUnsupported(Peek());
            Fail(QStringLiteral("SELECT expected"));
        }
        Take();
        TSqlSelect select;
        select.Distinct = TakeKeyword("DISTINCT");
        SelectList(select);
        ExpectKeyword("FROM");
        Table(select);
        if (TakeKeyword("WHERE"))
            select.Where = Or();
        if (TakeKeyword("ORDER")) {
            ExpectKeyword("BY");
            OrderBy(select);
        }
        // One trailing ";" is allowed, and after it only the end may follow.
        TakeSymbol(";");
        if (Peek().Kind != TKind::End) {
            RefuseUnsupported(Peek());
            Fail(QStringLiteral("unexpected \"%1\"").arg(Peek().Text));
        }
        return select;
    }

private:
    const TSqlToken& Peek(std::size_t ahead = 0) const {
        // Clamping to the last index, the End token, makes lookahead beyond the end answer End
        // instead of reading past the vector.
        return FTokens[std::min(FAt + ahead, FTokens.size() - 1)];
    }
    const TSqlToken& Take() {
        const TSqlToken& token = Peek();
        // Take never advances past End, so repeated Takes at the end keep returning End.
        if (FAt < FTokens.size() - 1)
            ++FAt;
        return token;
    }
    bool TakeKeyword(const char* keyword) {
        if (!Peek().IsKeyword(keyword))
            return false;
        Take();
        return true;
    }
    bool TakeSymbol(const char* symbol) {
        if (!Peek().IsSymbol(symbol))
            return false;
        Take();
        return true;
    }
    void ExpectKeyword(const char* keyword) {
        if (!TakeKeyword(keyword)) {
            RefuseUnsupported(Peek());
            Fail(QStringLiteral("%1 expected").arg(QLatin1String(keyword)));
        }
    }
    void ExpectSymbol(const char* symbol) {
        // Unlike ExpectKeyword, this makes no unsupported-word check and fails with a syntax error
        // at once.
        if (!TakeSymbol(symbol))
            Fail(QStringLiteral("\"%1\" expected").arg(QLatin1String(symbol)));
    }

    [[noreturn]] void Fail(const QString& detail) const {
        // Positions are reported from 1: a token at offset 7 reads "at position 8".
        const QString where = Peek().Kind == TKind::End
                                  ? QStringLiteral("at the end")
                                  : QStringLiteral("at position %1").arg(Peek().Position + 1);
        throw EDBEngineError(TDBErrorCode::SqlError, Format(SInvalidSql, {detail + QLatin1Char(' ') + where}),
                             QString());
    }

    // Turns a known unsupported keyword into NotSupported; any other token returns normally so the
    // caller can report a syntax error.
    static void RefuseUnsupported(const TSqlToken& token) {
        for (const char* word : UnsupportedWords)
            if (token.IsKeyword(word))
                throw EDBEngineError(TDBErrorCode::NotSupported);
    }

    static bool IsReserved(const TSqlToken& token) {
        return std::any_of(std::begin(ReservedWords), std::end(ReservedWords),
                           [&](const char* word) { return token.IsKeyword(word); });
    }

    // A name where only a name can stand: an identifier or a quoted text.
    QString Name() {
        const TSqlToken& token = Peek();
        // A quoted string serves as a name, so 'First Name' can name a column that contains a
        // space.
        if ((token.Kind == TKind::Identifier && !IsReserved(token)) || token.Kind == TKind::String)
            return Take().Text;
        RefuseUnsupported(token);
        Fail(QStringLiteral("name expected"));
    }

    // name, table.name or table."name" where a column must stand.
    TSqlColumnRef Column() {
        TSqlColumnRef column;
        column.Name = Name();
        if (TakeSymbol(".")) {
            // With a dot, the first name becomes the qualifier: t.Amount gives Qualifier t and
            // Name Amount.
            column.Qualifier = column.Name;
            column.Name = Name();
        }
        // A "(" after a column would be a function call, which is not supported.
        if (Peek().IsSymbol("("))
            throw EDBEngineError(TDBErrorCode::NotSupported);
        return column;
    }

    void SelectList(TSqlSelect& select) {
        if (TakeSymbol("*")) {
            select.AllColumns = true;
            return;
        }
        do {
            // "t.*" means all columns. Its three tokens are skipped without checking t against the
            // table or correlation name.
            if (Peek().Kind == TKind::Identifier && Peek(1).IsSymbol(".") && Peek(2).IsSymbol("*")) {
                FAt += 3;
                select.AllColumns = true;
            } else {
                select.Columns.push_back(Column());
            }
        } while (TakeSymbol(","));
        // Mixing all columns with named ones, such as "t.*, a", is not supported.
        if (select.AllColumns && !select.Columns.empty())
            throw EDBEngineError(TDBErrorCode::NotSupported);
    }

    void Table(TSqlSelect& select) {
        const TSqlToken& token = Peek();
        // A quoted table name may carry an alias prefix, which SetTableName splits off.
        if (token.Kind == TKind::String) {
            SetTableName(select, Take().Text);
        } else if (token.Kind == TKind::Identifier && !IsReserved(token)) {
            QString name = Take().Text;
            // An unquoted name may take one part after a dot, as orders.db, kept whole as the
            // table name.
            if (TakeSymbol("."))
                name += QLatin1Char('.') + Name();
            select.TableName = name;
        } else {
            RefuseUnsupported(token);
            Fail(QStringLiteral("table name expected"));
        }
        // A following non-reserved identifier is the correlation name. An unsupported word there,
        // such as JOIN or LEFT, raises NotSupported instead.
        if (Peek().Kind == TKind::Identifier && !IsReserved(Peek())) {
            RefuseUnsupported(Peek());
            select.Correlation = Take().Text;
        }
        // A comma would start a second table, which is not supported.
        if (Peek().IsSymbol(","))
            throw EDBEngineError(TDBErrorCode::NotSupported);
        // Lets a following unsupported keyword such as GROUP raise NotSupported rather than a
        // later syntax error.
        RefuseUnsupported(Peek());
    }

    void SetTableName(TSqlSelect& select, const QString& text) {
        // ":alias:file"
        if (text.startsWith(QLatin1Char(':'))) {
            // The search starts at 1 to find the second colon: ":work:orders.db" gives alias
            // "work" and table "orders.db".
            const qsizetype end = text.indexOf(QLatin1Char(':'), 1);
            if (end < 0)
                Fail(QStringLiteral("\":alias:table\" expected"));
            select.TableAlias = text.mid(1, end - 1);
            select.TableName = text.mid(end + 1);
        } else {
            select.TableName = text;
        }
        // This covers both '' and ":work:" with nothing after the second colon.
        if (select.TableName.isEmpty())
            Fail(QStringLiteral("table name expected"));
    }

    void OrderBy(TSqlSelect& select) {
        do {
            TSqlOrder order;
            order.Column = Column();
            // Descending stays false both for ASC and for no keyword.
            if (TakeKeyword("DESC"))
                order.Descending = true;
            else
                TakeKeyword("ASC");
            select.OrderBy.push_back(order);
        } while (TakeSymbol(","));
    }

    // Builds an inner node of the condition tree; Not passes a null right side.
    std::unique_ptr<TSqlCondition> Joined(TSqlCondition::TKind kind, std::unique_ptr<TSqlCondition> left,
                                          std::unique_ptr<TSqlCondition> right) {
        auto joined = std::make_unique<TSqlCondition>();
        joined->Kind = kind;
        joined->Left = std::move(left);
        joined->Right = std::move(right);
        return joined;
    }

    std::unique_ptr<TSqlCondition> Or() {
        std::unique_ptr<TSqlCondition> condition = And();
        // The loop builds left-leaning trees: a OR b OR c groups as (a OR b) OR c.
        while (TakeKeyword("OR"))
            condition = Joined(TSqlCondition::TKind::Or, std::move(condition), And());
        return condition;
    }

    std::unique_ptr<TSqlCondition> And() {
        std::unique_ptr<TSqlCondition> condition = Not();
        while (TakeKeyword("AND"))
            condition = Joined(TSqlCondition::TKind::And, std::move(condition), Not());
        return condition;
    }

    std::unique_ptr<TSqlCondition> Not() {
        if (!TakeKeyword("NOT"))
            return Primary();
        // The recursion lets NOT repeat: NOT NOT x nests two Not nodes.
        return Joined(TSqlCondition::TKind::Not, Not(), nullptr);
    }

    std::unique_ptr<TSqlCondition> Primary() {
        if (!TakeSymbol("("))
            return Predicate();
        // "(" followed by SELECT is a subquery, which is not supported.
        if (Peek().IsKeyword("SELECT"))
            throw EDBEngineError(TDBErrorCode::NotSupported);
        std::unique_ptr<TSqlCondition> condition = Or();
        ExpectSymbol(")");
        return condition;
    }

    std::unique_ptr<TSqlCondition> Predicate() {
        auto condition = std::make_unique<TSqlCondition>();
        condition->Value1 = Value();
        // IS NULL takes no second value; Negated marks IS NOT NULL.
        if (TakeKeyword("IS")) {
            condition->Kind = TSqlCondition::TKind::IsNull;
            condition->Negated = TakeKeyword("NOT");
            ExpectKeyword("NULL");
            return condition;
        }
        // A NOT here can only negate a LIKE; any other continuation fails below.
        condition->Negated = TakeKeyword("NOT");
        if (TakeKeyword("LIKE")) {
            condition->Kind = TSqlCondition::TKind::Like;
            condition->Value2 = Value();
            return condition;
        }
        if (condition->Negated) {
            RefuseUnsupported(Peek());
            Fail(QStringLiteral("LIKE expected"));
        }
        condition->Kind = TSqlCondition::TKind::Compare;
        condition->Operator = Operator();
        condition->Value2 = Value();
        return condition;
    }

    QString Operator() {
        // "!=" is stored as "<>", so later stages see one spelling.
        if (TakeSymbol("!="))
            return QStringLiteral("<>");
        // The lexer already makes each two-character operator one token, so the order of this list
        // does not matter.
        for (const char* op : {"=", "<>", "<", ">", "<=", ">="}) {
            if (TakeSymbol(op))
                return QString::fromLatin1(op);
        }
        RefuseUnsupported(Peek());
        Fail(QStringLiteral("comparison expected"));
    }

    TSqlValue Value() {
        TSqlValue value;
        const TSqlToken& token = Peek();
        switch (token.Kind) {
        case TKind::String:
            // A quoted text in a value is always a literal. A column with a quoted name must be
            // qualified here, as t."First Name".
            value.Kind = TSqlValue::TKind::String;
            value.Text = Take().Text;
            return value;
        case TKind::Number:
            value.Kind = TSqlValue::TKind::Number;
            value.Text = Take().Text;
            return value;
        case TKind::Parameter:
            value.Kind = TSqlValue::TKind::Parameter;
            value.Text = Take().Text;
            return value;
        case TKind::Symbol:
            // A "-" followed by a number folds into a negative literal. "- 5" also gives "-5",
            // since white space between the tokens is skipped.
            if (token.IsSymbol("-") && Peek(1).Kind == TKind::Number) {
                Take();
                value.Kind = TSqlValue::TKind::Number;
                value.Text = QLatin1Char('-') + Take().Text;
                return value;
            }
            if (token.IsSymbol("(") && Peek(1).IsKeyword("SELECT"))
                throw EDBEngineError(TDBErrorCode::NotSupported);
            break;
        case TKind::Identifier:
            // Non-reserved identifiers are columns, possibly qualified. A reserved word fails
            // instead, so "a = NULL" reports "value expected".
            if (!IsReserved(token)) {
                value.Kind = TSqlValue::TKind::Column;
                value.Column = Column();
                return value;
            }
            break;
        case TKind::End:
            break;
        }
        RefuseUnsupported(token);
        Fail(QStringLiteral("value expected"));
    }

    std::vector<TSqlToken> FTokens;
    std::size_t FAt = 0;
};

} // namespace

TSqlSelect ParseSql(const QString& statement) {
    // Each call builds a fresh parser and parses independently.
    return TParser(statement).Select();
}
