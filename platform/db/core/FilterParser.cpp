/*
 * Turns filter text into a TFilterNode tree. TLexer produces one token on each request: quoted
 * strings, bracketed or double-quoted names, numbers, identifiers, parentheses and comparison
 * operators. TParser keeps a single lookahead token and descends from OR through AND and NOT to
 * comparisons, so NOT binds tighter than AND, and AND tighter than OR. Every syntax error raises
 * EDBEngineError with the invalid-filter code, a description and a one-based position.
 */
#include "platform/db/core/FilterParser.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"

namespace {

struct TToken {
    enum class TKind { End, Identifier, QuotedName, String, Number, Operator, LeftParen, RightParen };
    TKind Kind = TKind::End;
    QString Text;
    // One-based position of the token's first character, used in error messages.
    qsizetype Position = 0;
};

[[noreturn]] void SyntaxError(const QString& detail) {
    throw EDBEngineError(TDBErrorCode::InvalidFilter, Format(SInvalidFilter, {detail}), QString());
}

// Letters and digits in the Unicode sense, plus the underscore. A leading digit is taken as a
// number first, so an identifier token never starts with one.
bool IsIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Splits the filter text into tokens.
class TLexer {
public:
    // Holds only a reference to the text, so the text must outlive the lexer; ParseFilter's
    // argument does for the whole parse.
    explicit TLexer(const QString& text) : FText(text) {}

    // Skips white space, then chooses the token by its first character. At the end of the text it
    // answers End every time, positioned one past the last character.
    TToken Next() {
        while (FPos < FText.size() && FText[FPos].isSpace()) {
            ++FPos;
        }
        TToken token;
        token.Position = FPos + 1;
        if (FPos >= FText.size()) {
            return token;
        }
        const QChar c = FText[FPos];
        if (c == QLatin1Char('\'')) {
            token.Kind = TToken::TKind::String;
            token.Text = Quoted(QLatin1Char('\''), true);
        } else if (c == QLatin1Char('"')) {
            token.Kind = TToken::TKind::QuotedName;
            token.Text = Quoted(QLatin1Char('"'), false);
        } else if (c == QLatin1Char('[')) {
            token.Kind = TToken::TKind::QuotedName;
            token.Text = Quoted(QLatin1Char(']'), false);
        } else if (c.isDigit() || (c == QLatin1Char('-') && NextIsDigit())) {
            token.Kind = TToken::TKind::Number;
            token.Text = NumberText();
        } else if (IsIdentifierChar(c)) {
            token.Kind = TToken::TKind::Identifier;
            const qsizetype start = FPos;
            while (FPos < FText.size() && IsIdentifierChar(FText[FPos])) {
                ++FPos;
            }
            token.Text = FText.mid(start, FPos - start);
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            token.Kind = c == QLatin1Char('(') ? TToken::TKind::LeftParen : TToken::TKind::RightParen;
            token.Text = c;
            ++FPos;
        } else {
            // Anything else must be a comparison operator, or the lexer raises the error itself.
            token.Kind = TToken::TKind::Operator;
            token.Text = OperatorText();
        }
        return token;
    }

private:
    bool NextIsDigit() const { return FPos + 1 < FText.size() && FText[FPos + 1].isDigit(); }

    // The text from after the opening character to close; with doubling, a
    // doubled close stands for one.
    QString Quoted(QChar close, bool doubling) {
        // Start is also the one-based position of the opening character, which the error reports.
        // Brackets close at the first ']' because they do no doubling, while strings do: 'O''Neil'
        // gives O'Neil. FPos ends just past the closing character.
        const qsizetype start = FPos + 1;
        QString text;
        for (FPos = start; FPos < FText.size(); ++FPos) {
            if (FText[FPos] != close) {
                text += FText[FPos];
            } else if (doubling && FPos + 1 < FText.size() && FText[FPos + 1] == close) {
                text += close;
                ++FPos;
            } else {
                ++FPos;
                return text;
            }
        }
        SyntaxError(
            QStringLiteral("missing %1 for the text that begins at position %2").arg(close).arg(start));
    }

    // A leading digit or '-' starts the token, then digits follow, and a fraction is taken only
    // when a digit follows the '.'. So '12.5' is one token, while in '12.' the '.' is left for the
    // next token.
    QString NumberText() {
        const qsizetype start = FPos;
        ++FPos;
        while (FPos < FText.size() && FText[FPos].isDigit()) {
            ++FPos;
        }
        if (FPos + 1 < FText.size() && FText[FPos] == QLatin1Char('.') && FText[FPos + 1].isDigit()) {
            ++FPos;
            while (FPos < FText.size() && FText[FPos].isDigit()) {
                ++FPos;
            }
        }
        return FText.mid(start, FPos - start);
    }

    // Two-character operators are tried first, so '<=' is not read as '<' followed by '='.
    QString OperatorText() {
        static const char* const operators[] = {"<>", "<=", ">=", "=", "<", ">"};
        for (const char* op : operators) {
            const QLatin1String text(op);
            if (QStringView(FText).mid(FPos).startsWith(text)) {
                FPos += text.size();
                return text;
            }
        }
        SyntaxError(QStringLiteral("unexpected '%1' at position %2").arg(FText[FPos]).arg(FPos + 1));
    }

    const QString& FText;
    qsizetype FPos = 0;
};

// Recursive descent over the grammar in FilterParser.h.
class TParser {
public:
    // Reads the first token at once, so FToken always holds the current lookahead.
    explicit TParser(const QString& text) : FLexer(text) { Advance(); }

    // Anything left after a complete condition, such as an extra ')', is an error.
    std::unique_ptr<TFilterNode> Parse() {
        std::unique_ptr<TFilterNode> condition = ParseOr();
        if (FToken.Kind != TToken::TKind::End) {
            Unexpected();
        }
        return condition;
    }

private:
    void Advance() { FToken = FLexer.Next(); }

    // Keywords are plain identifiers matched without regard to case, so a quoted name such as
    // [AND] never counts as one.
    bool IsKeyword(const char* keyword) const {
        return FToken.Kind == TToken::TKind::Identifier &&
               FToken.Text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }

    [[noreturn]] void Unexpected() const {
        if (FToken.Kind == TToken::TKind::End) {
            SyntaxError(QStringLiteral("unexpected end of the expression"));
        }
        SyntaxError(QStringLiteral("unexpected '%1' at position %2").arg(FToken.Text).arg(FToken.Position));
    }

    // Left-associative: A OR B OR C becomes Or(Or(A, B), C), and ParseAnd does the same for AND.
    std::unique_ptr<TFilterNode> ParseOr() {
        std::unique_ptr<TFilterNode> left = ParseAnd();
        while (IsKeyword("OR")) {
            Advance();
            left = TFilterNode::Or(std::move(left), ParseAnd());
        }
        return left;
    }

    std::unique_ptr<TFilterNode> ParseAnd() {
        std::unique_ptr<TFilterNode> left = ParseNot();
        while (IsKeyword("AND")) {
            Advance();
            left = TFilterNode::And(std::move(left), ParseNot());
        }
        return left;
    }

    // NOT applies only to the next NOT, parenthesised group or comparison, so NOT A = 1 AND B = 2
    // means (NOT A = 1) AND B = 2.
    std::unique_ptr<TFilterNode> ParseNot() {
        if (IsKeyword("NOT")) {
            Advance();
            return TFilterNode::Not(ParseNot());
        }
        if (FToken.Kind == TToken::TKind::LeftParen) {
            Advance();
            std::unique_ptr<TFilterNode> inner = ParseOr();
            if (FToken.Kind != TToken::TKind::RightParen) {
                Unexpected();
            }
            Advance();
            return inner;
        }
        return ParseComparison();
    }

    // IS [NOT] NULL needs a field on the left; otherwise exactly one operator must follow the left
    // operand. Nodes parsed here are never partial, because the trailing-star rule is applied when
    // binding.
    std::unique_ptr<TFilterNode> ParseComparison() {
        TFilterOperand left = ParseOperand();
        if (IsKeyword("IS")) {
            if (left.Kind != TFilterOperand::TKind::Field) {
                Unexpected();
            }
            Advance();
            const bool negated = IsKeyword("NOT");
            if (negated) {
                Advance();
            }
            if (!IsKeyword("NULL")) {
                Unexpected();
            }
            Advance();
            return negated ? TFilterNode::IsNotNull(left.FieldName) : TFilterNode::IsNull(left.FieldName);
        }
        if (FToken.Kind != TToken::TKind::Operator) {
            Unexpected();
        }
        const TCompareOperator op = OperatorOf(FToken.Text);
        Advance();
        TFilterOperand right = ParseOperand();
        return TFilterNode::Compare(std::move(left), op, std::move(right), false);
    }

    // Reserved words cannot be bare field names, but they can be bracketed. A number literal stays
    // a QString here and is converted only when bound against a field.
    TFilterOperand ParseOperand() {
        TFilterOperand operand;
        switch (FToken.Kind) {
        case TToken::TKind::Identifier:
            if (IsKeyword("AND") || IsKeyword("OR") || IsKeyword("NOT") || IsKeyword("IS") ||
                IsKeyword("NULL")) {
                Unexpected();
            }
            [[fallthrough]];
        case TToken::TKind::QuotedName:
            operand.Kind = TFilterOperand::TKind::Field;
            operand.FieldName = FToken.Text;
            break;
        case TToken::TKind::String:
            operand.Value = FToken.Text;
            operand.IsStringLiteral = true;
            break;
        case TToken::TKind::Number:
            operand.Value = FToken.Text;
            operand.IsNumberLiteral = true;
            break;
        default:
            Unexpected();
        }
        Advance();
        return operand;
    }

    // Only the lexer's six spellings reach here, so anything not matched above is =.
    static TCompareOperator OperatorOf(const QString& text) {
        if (text == QLatin1String("<>")) {
            return TCompareOperator::coNotEqual;
        }
        if (text == QLatin1String("<=")) {
            return TCompareOperator::coLessOrEqual;
        }
        if (text == QLatin1String(">=")) {
            return TCompareOperator::coGreaterOrEqual;
        }
        if (text == QLatin1String("<")) {
            return TCompareOperator::coLess;
        }
        if (text == QLatin1String(">")) {
            return TCompareOperator::coGreater;
        }
        return TCompareOperator::coEqual;
    }

    TLexer FLexer;
    TToken FToken;
};

} // namespace

// Blank or white-space-only text gives null, which means no condition at all.
std::unique_ptr<TFilterNode> ParseFilter(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return nullptr;
    }
    return TParser(text).Parse();
}

// The inverse of the lexer's string rule, so any text can be written back into filter text; for
// example, it's becomes 'it''s'.
QString QuotedFilterString(const QString& value) {
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}
