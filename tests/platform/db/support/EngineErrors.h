#pragma once

#include "platform/db/core/DBExceptions.h"

#include <gtest/gtest.h>

// What an action raised, for tests of the database engine's errors.

// The engine error the action raised; a failure when it raised none.
template <class Action>
EDBEngineError EngineErrorOf(Action action) {
    try {
        action();
    } catch (const EDBEngineError& error) {
        return error;
    }
    ADD_FAILURE() << "no engine error";
    return EDBEngineError(TDBErrorCode::OSError, QStringLiteral("(none)"), QString());
}

template <class Action>
TDBErrorCode EngineErrorCode(Action action) {
    return EngineErrorOf(action).ErrorCode();
}

// The message of the data error (engine errors included) the action raised;
// empty, and a failure, when it raised none.
template <class Action>
QString DatabaseErrorMessage(Action action) {
    try {
        action();
    } catch (const EDatabaseError& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no data error";
    return QString();
}
