#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Small string routines used throughout the programs. Every comparison is
// case-sensitive.

// s without its leading / trailing run of ch.
QString TrimLeftChar(const QString& s, QChar ch);
QString TrimRightChar(const QString& s, QChar ch);
// The same for blanks (character 32 only; tabs and line breaks stay).
QString TrimLeftSpaces(const QString& s);
QString TrimRightSpaces(const QString& s);
QString TrimSpaces(const QString& s);

// s with every occurrence of ch removed.
QString DeleteChar(const QString& s, QChar ch);
// s with every character that occurs in chars removed.
QString DeleteChars(const QString& s, const QString& chars);
// Removes sub from s until none is left, so text that a removal joins into a new
// occurrence goes too ("aabb" without "ab" is ""). An empty sub changes nothing.
QString DeleteSubStr(const QString& s, const QString& sub);

// Every occurrence of oldStr, left to right, replaced by newStr; the search goes on
// after each inserted newStr, so inserted text is never searched again. s comes
// back unchanged when oldStr is empty or equals newStr.
QString ReplaceAll(const QString& s, const QString& oldStr, const QString& newStr);
// ReplaceAll for each pair of the parallel lists in turn, each on the result of the
// one before. The lists have the same length (the caller's duty).
QString ReplaceList(const QString& s, const QStringList& olds, const QStringList& news);

// The 1-based position where the last occurrence of subStr in s begins; 0 when
// there is none or subStr is empty.
int LastPos(const QString& subStr, const QString& s);
// True when s ends with ch, and for an empty s.
bool EndsWithChar(QChar ch, const QString& s);
// Every "&" doubled, so that a label shows it instead of underlining the next letter.
QString DoubleAmpersands(const QString& s);

// Routines of the spelling walk over text, with value semantics: each returns a new
// string and leaves its argument as it was.

// p without min(count, length - index) characters from the 0-based index. An index
// at or beyond the end, a negative index or a count below 1 changes nothing.
QString StrDeleteRange(const QString& p, int index, int count);
// p with s inserted at min(index, length of p); a negative index inserts at the start.
QString StrInsertAt(const QString& p, const QString& s, int index);
// p takes the value of s (its old value is released); returns p.
QString& StrNewAssign(QString& p, const QString& s);
