#pragma once

#include <vector>

#include <QString>

// One token of a local SQL statement.
struct TSqlToken {
    enum class TKind { Identifier, String, Number, Parameter, Symbol, End };
    TKind Kind = TKind::End;
    // An identifier or symbol as written, a string's characters (quotes removed,
    // doubled quotes single), a number as written, a parameter's name.
    QString Text;
    // Strings: which quote delimited it.
    QChar Quote;
    // Where the token starts in the statement, from 0.
    int Position = 0;

    bool IsSymbol(const char* symbol) const { return Kind == TKind::Symbol && Text == QLatin1String(symbol); }
    // An identifier equal to the keyword in any case.
    bool IsKeyword(const char* keyword) const {
        return Kind == TKind::Identifier && Text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
    }
};

// Splits a statement into tokens, the last of kind End. Identifiers are letters,
// digits and "_" starting with a letter or "_"; strings are quoted with ' or "
// (a quote doubled inside stands for itself); parameters are ":" and a name.
// Raises EDBEngineError SqlError "Invalid SQL statement: ..." for an unclosed
// string or a character that starts no token.
std::vector<TSqlToken> SqlTokens(const QString& statement);

// The names of the parameters a statement uses, each once, in order of first
// use; none for a statement that cannot be split into tokens.
QStringList SqlParameterNames(const QString& statement);
