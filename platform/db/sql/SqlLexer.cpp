/*
 * Turns a local SQL statement into tokens in one forward scan. TLexer skips white space, Next
 * classifies each token by its first character, and one reader per kind advances the shared
 * position past it. Positions are offsets into the statement, and a final End token sits at its
 * length. SqlParameterNames runs the same tokenizer, keeps the distinct parameter names and
 * swallows its errors.
 */
#include "platform/db/sql/SqlLexer.h"

#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Format.h"

#include <QStringList>

namespace {

[[noreturn]] void SyntaxError(const QString& detail) {
    // Every lexer error is raised from here as EDBEngineError SqlError, the same kind the parser's
    // syntax errors use.
    throw EDBEngineError(TDBErrorCode::SqlError, Format(SInvalidSql, {detail}), QString());
}

bool StartsIdentifier(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool InIdentifier(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

class TLexer {
public:
    // FText is a reference, so the statement must outlive the lexer; SqlTokens uses the lexer only
    // within the call.
    explicit TLexer(const QString& text) : FText(text) {}

    std::vector<TSqlToken> Tokens() {
        std::vector<TSqlToken> tokens;
        for (;;) {
            // White space only separates tokens; it is kept only inside quotes.
            while (FAt < FText.size() && FText[FAt].isSpace())
                ++FAt;
            if (FAt >= FText.size())
                break;
            tokens.push_back(Next());
        }
        TSqlToken end;
        end.Position = int(FText.size());
        tokens.push_back(end);
        return tokens;
    }

private:
    TSqlToken Next() {
        TSqlToken token;
        token.Position = int(FAt);
        const QChar c = FText[FAt];
        if (StartsIdentifier(c)) {
            token.Kind = TSqlToken::TKind::Identifier;
            token.Text = Word();
        } else if (c.isDigit() ||
                   (c == QLatin1Char('.') && FAt + 1 < FText.size() && FText[FAt + 1].isDigit())) {
            token.Kind = TSqlToken::TKind::Number;
            token.Text = Number();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            token.Kind = TSqlToken::TKind::String;
            token.Quote = c;
            token.Text = Quoted(c);
        } else if (c == QLatin1Char(':') && FAt + 1 < FText.size() && StartsIdentifier(FText[FAt + 1])) {
            ++FAt;
            token.Kind = TSqlToken::TKind::Parameter;
            token.Text = Word();
        } else {
            token.Kind = TSqlToken::TKind::Symbol;
            token.Text = Symbol();
        }
        return token;
    }

    QString Word() {
        const qsizetype start = FAt;
        while (FAt < FText.size() && InIdentifier(FText[FAt]))
            ++FAt;
        return FText.mid(start, FAt - start);
    }

    QString Number() {
        const qsizetype start = FAt;
        while (FAt < FText.size() && FText[FAt].isDigit())
            ++FAt;
        // At most one "." is taken: "1.2.3" reads as "1.2", then ".3" as a second number. A
        // trailing dot stays in, so "5." reads as "5.".
        if (FAt < FText.size() && FText[FAt] == QLatin1Char('.')) {
            ++FAt;
            while (FAt < FText.size() && FText[FAt].isDigit())
                ++FAt;
        }
        return FText.mid(start, FAt - start);
    }

    QString Quoted(QChar quote) {
        QString text;
        for (++FAt; FAt < FText.size(); ++FAt) {
            if (FText[FAt] != quote) {
                text += FText[FAt];
            } else if (FAt + 1 < FText.size() && FText[FAt + 1] == quote) {
                text += quote;
                ++FAt;
            } else {
                ++FAt;
                return text;
            }
        }
        // Reached only when the text ends before the closing quote.
        SyntaxError(QStringLiteral("a string is not closed"));
    }

    QString Symbol() {
        // Two-character operators are tried first so that "<=" is not split into "<" and "=".
        static const char* const pairs[] = {"<>", "<=", ">=", "!="};
        for (const char* pair : pairs) {
            if (FText.mid(FAt, 2) == QLatin1String(pair)) {
                FAt += 2;
                return QString::fromLatin1(pair);
            }
        }
        const QChar c = FText[FAt];
        // Any other character, such as "+" or "/", stops tokenizing with a syntax error.
        if (!QStringLiteral("()*,.=<>-;:").contains(c))
            SyntaxError(QStringLiteral("unexpected character '%1'").arg(c));
        ++FAt;
        return QString(c);
    }

    const QString& FText;
    qsizetype FAt = 0;
};

} // namespace

std::vector<TSqlToken> SqlTokens(const QString& statement) {
    return TLexer(statement).Tokens();
}

QStringList SqlParameterNames(const QString& statement) {
    QStringList names;
    try {
        for (const TSqlToken& token : SqlTokens(statement)) {
            if (token.Kind != TSqlToken::TKind::Parameter)
                continue;
            // Names compare case-blind, so ":Id" and ":ID" count once, under the spelling seen
            // first.
            const bool known = std::any_of(names.begin(), names.end(), [&](const QString& name) {
                return name.compare(token.Text, Qt::CaseInsensitive) == 0;
            });
            if (!known)
                names.append(token.Text);
        }
    } catch (const EDBEngineError&) {
        // The statement's error is reported when it runs.
    }
    return names;
}
