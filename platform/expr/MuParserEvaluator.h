#pragma once

#include "platform/expr/FormulaEvaluator.h"

// The formula evaluator over muparser: its operators (+ - * / ^, comparisons,
// && ||, ?:), functions (sin, sqrt, ln, abs, min, max, sum, avg, ...) and
// constants (_pi, _e). Each reference is a constant of its own, so a value's
// text is read as one number and never becomes part of the expression.
class TMuParserEvaluator final : public TFormulaEvaluator {
public:
    double Evaluate(const TFieldFormula& formula) const override;
};
