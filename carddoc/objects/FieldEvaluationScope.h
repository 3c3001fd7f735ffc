#pragma once

#include <memory>
#include <unordered_map>

#include <QString>

class TFieldObject;

// A computed field's result, kept for the rest of its evaluation scope.
struct TFieldResult {
    QString Value;
    // Worked out from the card alone: no reference on the way led back to a
    // field under evaluation or was cut for its depth, so any later evaluation
    // of the scope gives the same value.
    bool Settled = false;
    // The outermost evaluation that worked it out.
    int Evaluation = 0;
};

// What the evaluations of one scope share.
struct TFieldEvaluationPass {
    // The references followed from the outermost evaluation in progress.
    int Depth = 0;
    // Counts the outermost evaluations of the scope; the one in progress.
    int Evaluation = 0;
    // Whether the evaluation in progress is settled so far.
    bool Settled = true;
    std::unordered_map<const TFieldObject*, TFieldResult> Results;
};

// While a scope lives, each computed field is worked out once within every
// outermost evaluation, however many references lead to it, and a settled
// result serves every later evaluation of the scope; so drawing, printing or
// exporting a page of fields that refer to each other does the work of each
// field once. A scope made while another lives joins it. Every evaluation makes
// one for itself; a page's drawing holds one over all its objects. The card must
// not change while a scope lives.
class TFieldEvaluationScope {
public:
    TFieldEvaluationScope();
    ~TFieldEvaluationScope();
    TFieldEvaluationScope(const TFieldEvaluationScope&) = delete;
    TFieldEvaluationScope& operator=(const TFieldEvaluationScope&) = delete;

    // The pass of the outermost scope that lives; null when none does.
    static TFieldEvaluationPass* Current();

private:
    // Null for a scope that joined another.
    std::unique_ptr<TFieldEvaluationPass> FPass;
};
