// Every wrong answer once fixed lives here, with the smallest input that
// showed it; so does every pair of equal expressions that once gave two
// different trees.
#include <gtest/gtest.h>

#include "tests/support/engine_support.h"

namespace vellmark {
namespace {

using test_support::Parse;
using test_support::SameTree;

struct Regression {
    const char* input;
    const char* sameAs;  // gives exactly the tree of this input
    const char* fault;   // what went wrong
};

constexpr Regression kRegressions[] = {
    {"sin(y)+sin(x)", "sin(x)+sin(y)", "two functions of one name kept their typed order"},
    {"(sin(x)+sin(y))/(sin(y)+sin(x))", "1", "a sum over the same sum typed the other way stayed"},
    {"ln((x+1)(y+1))-ln((y+1)(x+1))", "0", "two sums in a product kept their typed order"},
    {"sin(x)+(x+1)^(1/2)+2x*y*sin(y)", "2x*y*sin(y)+sin(x)+(x+1)^(1/2)",
     "kinds ordered against values went round in a circle"},
    {"sin(x)+(sin(x)+inf*sin(y))", "2sin(x)+inf*sin(y)",
     "collecting like terms beside an infinite coefficient lost a sin(x)"},
    {"(x+sin(x))-(x+sin(x))", "0", "a sum of a monomial and a function minus itself stayed"},
    {"sin(9^(-1))+(-3)+3", "sin(1/9)", "adding a number to a sum left the sum 0 + sin(1/9)"},
};

TEST(Regression, GivesTheTreeOfItsEqual) {
    for (const Regression& r : kRegressions)
        EXPECT_TRUE(SameTree(Parse(r.input), r.sameAs)) << r.input << ": " << r.fault;
}

}  // namespace
}  // namespace vellmark
