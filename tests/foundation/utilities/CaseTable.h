#pragma once

#include <cstddef>
#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

// Tables of cases for routines of one or two arguments: each row holds the
// arguments and the expected result, and a failure names the row's index.

template <typename A, typename R>
struct UnaryCase {
    std::decay_t<A> input;
    R expected;
};

template <typename A, typename B, typename R>
struct BinaryCase {
    std::decay_t<A> first;
    std::decay_t<B> second;
    R expected;
};

template <typename A, typename R>
void ExpectEach(R (*routine)(A), const std::vector<UnaryCase<A, R>>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(routine(cases[i].input), cases[i].expected);
    }
}

template <typename A, typename B, typename R>
void ExpectEach(R (*routine)(A, B), const std::vector<BinaryCase<A, B, R>>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(routine(cases[i].first, cases[i].second), cases[i].expected);
    }
}
