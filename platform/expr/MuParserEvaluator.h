#pragma once

#include "platform/expr/FormulaEvaluator.h"

// The formula evaluator over muparser: its operators (+ - * / ^, comparisons,
// && ||, ?:), functions (sin, sqrt, ln, abs, min, max, sum, avg, ...) and
// constants (_pi, _e). Each reference is a constant of its own, so a value's
// text is read as one number and never becomes part of the expression. muparser
// (and the OpenMP runtime under it) lives in the plug-in libbrevanto_muparser.so,
// loaded by the first evaluation; when it cannot be loaded, Evaluate raises
// Exception saying why.
class TMuParserEvaluator final : public TFormulaEvaluator {
public:
    double Evaluate(const TFieldFormula& formula) const override;
};

// What the plug-in exports: the formula's value, or EFormulaError as Evaluate.
using TFormulaEvaluation = double (*)(const TFieldFormula* formula);
inline constexpr const char* SFormulaPlugin = "libbrevanto_muparser.so";
inline constexpr const char* SEvaluateFormula = "BrevantoEvaluateFormula";
