/*
 * One pointer, shared by every scope, holds the live pass. Only the outermost scope makes and owns
 * it, and only its destructor clears it.
 */
#include "carddoc/objects/FieldEvaluationScope.h"

namespace {

TFieldEvaluationPass* CurrentPass = nullptr;

} // namespace

TFieldEvaluationScope::TFieldEvaluationScope() {
    if (CurrentPass)
        return;
    FPass = std::make_unique<TFieldEvaluationPass>();
    CurrentPass = FPass.get();
}

TFieldEvaluationScope::~TFieldEvaluationScope() {
    if (FPass)
        CurrentPass = nullptr;
}

TFieldEvaluationPass* TFieldEvaluationScope::Current() {
    return CurrentPass;
}
