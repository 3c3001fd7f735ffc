/*
 * Asks ResolvePluginFunction for the plug-in's evaluation entry point and returns what it computes
 * for the formula.
 */
#include "platform/expr/MuParserEvaluator.h"

#include "platform/rtl/PluginLibrary.h"

double TMuParserEvaluator::Evaluate(const TFieldFormula& formula) const {
    auto evaluate = reinterpret_cast<TFormulaEvaluation>(
        ResolvePluginFunction(SFormulaPlugin, SEvaluateFormula, QStringLiteral("formula parser (muparser)")));
    return evaluate(&formula);
}
