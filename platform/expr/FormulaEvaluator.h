#pragma once

class TFieldFormula;

// Works out the value of a form field's formula: arithmetic over numbers in
// which each reference stands for the number its value's text gives.
class TFormulaEvaluator {
public:
    virtual ~TFormulaEvaluator() = default;

    // The formula's value. Every reference must be resolved. Raises
    // EFormulaError for an unresolved reference, a referenced value that is not
    // a number, a text the evaluator rejects, several results or a result that
    // is not finite.
    virtual double Evaluate(const TFieldFormula& formula) const = 0;
};
