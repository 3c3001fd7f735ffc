#pragma once

#include <memory>
#include <vector>

#include <QString>

class TFieldObject;

// One field of a test form: a fill-in field with its value, or a computed one
// with its formula.
struct TFieldSpec {
    QString Name;
    QString Formula;
    QString Value;
};

// The 255 letters the fill-in field of NestedReferenceForm holds.
QString NestedFormLetters();

// The fields of a form of 1 to 2 KB: the fill-in field "B" holds 255 letters
// (NestedFormLetters) and each of levels computed fields, "A", "C", "D" ...,
// refers 85 times to the one before it ("{B}" 85 times is 255 characters, the
// most a formula holds). No level can be computed; shown as formula text with
// every reference replaced, the k-th would be 255 x 85^k characters long.
std::vector<TFieldSpec> NestedReferenceForm(int levels);

// The field of spec, with Arial 12, no border and no decimals.
std::unique_ptr<TFieldObject> MakeSpecField(const TFieldSpec& spec);
