// Vectors and vector calculus: the answers of the builtins, and identities
// that hold for any input (a × b ⊥ a, a·(b × c) = det[a; b; c],
// curl ∇f = 0, div curl F = 0).
#include "engine/eval/vector.h"

#include <string>

#include "engine/eval/matrix.h"
#include "tests/eval/dispatch_support.h"

namespace vellmark::dispatch_test {
namespace {

using test_support::Parse;
using test_support::SameTree;
using test_support::TestRandom;
using test_support::Text;

// Symbolic entries pass through the same products as numbers: Cross({a,b,c},{1,0,0}) gives c·1 -
// a·0 = c and a·0 - b·1 = -b. A second argument to VectorNorm picks the norm, so {1,1} with 1
// gives 1 + 1 = 2, not the root of 2.
TEST(VectorBuiltins, Answers) {
    ExpectSameAnswers({
        {u"Dot({1,2},{3,4})", u"11"},
        {u"Dot({x,1},{x,-1})", u"x^2-1"},
        {u"Cross({1,0,0},{0,1,0})", u"{0,0,1}"},
        {u"Cross({a,b,c},{1,0,0})", u"{0,c,-b}"},
        {u"VectorNorm({3,4})", u"5"},
        {u"VectorNorm({1,1},1)", u"2"},
        {u"VectorNorm({1,-2,2})", u"3"},
        {u"VectorAngle({1,0},{0,1})", kPi + u"/2"},
        {u"VectorAngle({1,0},{-1,0})", u"acos(-1)"},
        // a·(b × c): the volume spanned by the three vectors.
        {u"ScalarTripleProduct({1,0,0},{0,1,0},{0,0,1})", u"1"},
        {u"ScalarTripleProduct({1,2,3},{4,5,6},{7,8,10})", u"-3"},
    });
}

// Without a variable list the scalar gradients have three entries, so a function free of z ends in
// 0. A trailing point is substituted after differentiating: the Hessian entry 2y at {1,2} is 4.
// Duf scales its direction to unit length: at {1,1} the gradient is {2,2}, and {3,4} becomes
// {3/5,4/5}, giving 6/5 + 8/5 = 14/5.
TEST(VectorCalculusBuiltins, Answers) {
    ExpectSameAnswers({
        {u"Gradient(x^2*y)", u"{2x*y,x^2,0}"},
        {u"Gradient(x^2+y^2)", u"{2x,2y,0}"},
        {u"Gradient(t^3,{t})", u"{3t^2}"},
        {u"Gradient({x*y,y*z})", u"{{y,x,0},{0,z,y}}"},
        {u"Jacobian({x*y,x+y},{x,y})", u"{{y,x},{1,1}}"},
        {u"Jacobian({x*y,x+y},{x,y},{1,2})", u"{{2,1},{1,1}}"},
        {u"Hessian(x^2*y,{x,y})", u"{{2y,2x},{2x,0}}"},
        {u"Hessian(x^2*y,{x,y},{1,2})", u"{{4,2},{2,0}}"},
        {u"Curl({-y,x,0})", u"{0,0,2}"},
        {u"Curl({y*z,x*z,x*y})", u"{0,0,0}"},
        {u"Divergence({x,y,z})", u"3"},
        {u"Divergence({x*y,y*z},{x,y})", u"y+z"},
        {u"Laplacian({x^2,y^2})", u"{2,2}"},
        {u"Laplacian(x^2+y^2+z^2)", u"6"},
        {u"Duf(x*y,{x,y},{1,2},{1,0})", u"2"},
        {u"Duf(x^2+y^2,{x,y},{1,1},{3,4})", u"14/5"},
    });
}

// Random vectors of small integers.
ExprNode RandomVector(TestRandom& random) {
    ExprNode v = ExprNode::zeroList(3);
    // Integer entries keep the products exact, so the test below can ask for zero without a
    // tolerance.
    for (ExprNode& element : v.children) element = ExprNode(Number(random.Between(-6, 6)));
    return v;
}

TEST(VectorProperties, CrossAndTripleProducts) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        TestRandom random(seed);
        const ExprNode a = RandomVector(random);
        const ExprNode b = RandomVector(random);
        const ExprNode c = RandomVector(random);
        ExprNode cross, dot, triple, det;
        ASSERT_TRUE(CrossProduct({a, b}, cross));
        // A cross product that fails ends the test here, because both dot products read its
        // result.
        ASSERT_TRUE(DotProduct(cross, a, dot));
        EXPECT_TRUE(dot.value.isZero()) << "seed " << seed;
        ASSERT_TRUE(DotProduct(cross, b, dot));
        EXPECT_TRUE(dot.value.isZero()) << "seed " << seed;
        ExprNode rows = ExprNode::emptyList();
        // The vectors go in as rows in the order a, b, c; swapping two of them would flip the
        // determinant's sign and break the match with the triple product.
        rows.children = {a, b, c};
        ASSERT_TRUE(ScalarTripleProduct({a, b, c}, triple));
        ASSERT_TRUE(Determinant(rows, det));
        EXPECT_TRUE(StructurallyEqual(triple, det)) << "seed " << seed;
    }
}

TEST(VectorProperties, CurlOfAGradientAndDivergenceOfACurlVanish) {
    for (const char* f : {"x^2*y*z", "sin(x*y)+z^3", "exp(x)*cos(y)*z", "x*y+y*z+z*x"}) {
        ExprNode gradient, curl;
        ASSERT_TRUE(Gradient({Parse(f)}, gradient)) << f;
        // The gradient feeds Curl without a variable list on either call, so both must assume the
        // same variables in the same order. For x*y+y*z+z*x the gradient is {y+z,x+z,x+y}, and the
        // first curl entry is 1 - 1 = 0.
        ASSERT_TRUE(Curl({gradient}, curl)) << f;
        EXPECT_TRUE(SameTree(curl, "{0,0,0}")) << f << ": " << Text(curl);
    }
    for (const char* F : {"{x*y,y*z,z*x}", "{sin(y),x^2*z,exp(x*y)}", "{-y,x,z^2}"}) {
        ExprNode curl, divergence;
        ASSERT_TRUE(Curl({Parse(F)}, curl)) << F;
        ASSERT_TRUE(Divergence({curl}, divergence)) << F;
        // For the second field, terms cancel only across components: the curl is {x*exp(x*y)-x^2,
        // -y*exp(x*y), 2x*z-cos(y)}, whose derivatives sum to zero only once like terms are
        // collected.
        EXPECT_TRUE(SameTree(divergence, "0")) << F << ": " << Text(divergence);
    }
}

}  // namespace
}  // namespace vellmark::dispatch_test
