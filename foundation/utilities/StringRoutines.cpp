/*
 * Implements case-sensitive trimming, deletion, replacement and search on QString. Each routine
 * works on a copy and returns it, leaving its argument as it was.
 */
#include "foundation/utilities/StringRoutines.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr QChar Blank = u' ';

} // namespace

QString TrimLeftChar(const QString& s, QChar ch) {
    qsizetype first = 0;
    // The scan stops at the first character that differs, so an all-ch string gives an empty
    // result.
    while (first < s.size() && s[first] == ch)
        ++first;
    return s.mid(first);
}

QString TrimRightChar(const QString& s, QChar ch) {
    qsizetype end = s.size();
    // The scan works back from the end, and end never goes below 0.
    while (end > 0 && s[end - 1] == ch)
        --end;
    return s.left(end);
}

QString TrimLeftSpaces(const QString& s) {
    return TrimLeftChar(s, Blank);
}

QString TrimRightSpaces(const QString& s) {
    return TrimRightChar(s, Blank);
}

QString TrimSpaces(const QString& s) {
    // Trimming both ends is independent, so the order of the two calls does not matter.
    return TrimLeftSpaces(TrimRightSpaces(s));
}

QString DeleteChar(const QString& s, QChar ch) {
    QString result = s;
    // remove edits only the local copy.
    return result.remove(ch, Qt::CaseSensitive);
}

QString DeleteChars(const QString& s, const QString& chars) {
    QString result;
    // The result is never longer than s, so a single allocation suffices.
    result.reserve(s.size());
    for (QChar c : s) {
        if (!chars.contains(c, Qt::CaseSensitive))
            result += c;
    }
    return result;
}

QString DeleteSubStr(const QString& s, const QString& sub) {
    QString result = s;
    if (sub.isEmpty())
        return result;
    qsizetype at = result.indexOf(sub, 0, Qt::CaseSensitive);
    while (at >= 0) {
        result.remove(at, sub.size());
        // Nothing before the removed occurrence matched, so a new one can only
        // start where it reaches across the join.
        at = result.indexOf(sub, std::max<qsizetype>(0, at - sub.size() + 1), Qt::CaseSensitive);
    }
    return result;
}

QString ReplaceAll(const QString& s, const QString& oldStr, const QString& newStr) {
    QString result = s;
    // These cases return a copy unchanged without searching.
    if (oldStr.isEmpty() || oldStr == newStr)
        return result;
    return result.replace(oldStr, newStr, Qt::CaseSensitive);
}

QString ReplaceList(const QString& s, const QStringList& olds, const QStringList& news) {
    assert(olds.size() == news.size());
    QString result = s;
    // Taking the shorter length keeps indexing in range when the assert is compiled out.
    qsizetype pairs = std::min(olds.size(), news.size());
    for (qsizetype i = 0; i < pairs; ++i)
        result = ReplaceAll(result, olds[i], news[i]);
    return result;
}

int LastPos(const QString& subStr, const QString& s) {
    if (subStr.isEmpty())
        return 0;
    // lastIndexOf gives -1 on a miss, and adding 1 turns that into 0. A match at 0-based position
    // i gives i+1.
    return static_cast<int>(s.lastIndexOf(subStr, -1, Qt::CaseSensitive) + 1);
}

bool EndsWithChar(QChar ch, const QString& s) {
    // For "ab" and 'b', LastPos is 2, equal to the size. For an empty s, LastPos is 0, which
    // equals the size 0.
    return LastPos(QString(ch), s) == s.size();
}

QString DoubleAmpersands(const QString& s) {
    return ReplaceAll(s, QStringLiteral("&"), QStringLiteral("&&"));
}

QString StrDeleteRange(const QString& p, int index, int count) {
    QString result = p;
    if (index < 0 || count < 1 || index >= result.size())
        return result;
    // The count is clipped to the characters left: "hello" at index 3 with count 10 removes 2 and
    // gives "hel".
    return result.remove(index, std::min<qsizetype>(count, result.size() - index));
}

QString StrInsertAt(const QString& p, const QString& s, int index) {
    QString result = p;
    // An index past the end appends: "ab" with index 99 inserts at 2.
    return result.insert(std::clamp<qsizetype>(index, 0, result.size()), s);
}

QString& StrNewAssign(QString& p, const QString& s) {
    p = s;
    return p;
}
