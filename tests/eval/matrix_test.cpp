// Matrices: the answers of the matrix builtins, and their defining
// properties on random integer matrices (A·A^(-1) = I, det(AB) = det A·det B,
// Q·R = A with Q orthonormal, eigenvalues as roots of the characteristic
// polynomial); large and symbolic matrices stop on the work budget.
#include "engine/eval/matrix.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/algebra/row_reduce.h"
#include "tests/eval/dispatch_support.h"

namespace vellmark::dispatch_test {
namespace {

using test_support::NumericValue;
using test_support::Parse;
using test_support::SameTree;
using test_support::TestRandom;
using test_support::Text;

// The text of a random rows×columns matrix of integers from -5 to 5.
std::string RandomMatrixText(TestRandom& random, int rows, int columns) {
    std::string text = "{";
    for (int i = 0; i < rows; ++i) {
        // The comma goes before each row but the first, and likewise before each entry, which
        // gives the form {{1,-3},{0,5}} that Parse reads as a list of lists.
        text += i ? ",{" : "{";
        for (int j = 0; j < columns; ++j) {
            text += (j ? "," : "") + std::to_string(random.Between(-5, 5));
        }
        text += "}";
    }
    return text + "}";
}

ExprNode Product(const ExprNode& a, const ExprNode& b) {
    ExprNode out;
    // The sizes must fit, with as many columns in a as rows in b. A refusal is recorded as a test
    // failure and out is returned as it stands.
    EXPECT_TRUE(MatrixProduct(a, b, out));
    return out;
}

ExprNode IdentityOf(int n) {
    ExprNode out;
    EXPECT_TRUE(Identity(n, out));
    return out;
}

// Every entry of a and b within 1e-9 of each other, numerically.
::testing::AssertionResult NumericallyClose(const ExprNode& a, const ExprNode& b) {
    // The loops follow the shape of a and index b in the same way, so b needs at least as many
    // rows and columns.
    for (std::size_t i = 0; i < a.childCount(); ++i) {
        for (std::size_t j = 0; j < a[i].childCount(); ++j) {
            const std::optional<ComplexDouble> x = NumericValue(a[i][j]);
            const std::optional<ComplexDouble> y = NumericValue(b[i][j]);
            // The hypot is the modulus of the complex difference. An entry without a numeric value
            // counts as a mismatch.
            if (!x || !y || std::hypot(x->re - y->re, x->im - y->im) > 1e-9) {
                return ::testing::AssertionFailure()
                       << Text(a[i][j]) << " and " << Text(b[i][j]) << " at " << i << "," << j;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(MatrixBuiltins, Answers) {
    // The QR row by hand: the first column (3,4) has length 5, which gives (3/5,4/5). The second
    // column (0,5) projects onto it with length 4 and leaves (-12/5,9/5) of length 3, so R is
    // {{5,4},{0,3}}. The double eigenvalue of {{5,0},{0,5}} comes back as a bare 5 and not as a
    // list.
    ExpectSameAnswers({
        {u"{{1,2},{3,4}}*{{5},{6}}", u"{{17},{39}}"},
        {u"Dot({{1,2}},{{3},{4}})", u"{{11}}"},
        {u"Det({{1,2},{3,4}})", u"-2"},
        {u"Det({{a,b},{c,d}})", u"a*d-b*c"},
        {u"Det({{1,2,3},{4,5,6},{7,8,10}})", u"-3"},
        {u"Det({{7}})", u"7"},
        {u"Det(Identity(99))", u"1"},
        {u"Transpose({{1,2,3}})", u"{{1},{2},{3}}"},
        {u"Identity(2)", u"{{1,0},{0,1}}"},
        {u"RowReduce({{0,0},{1,2}})", u"{{1,2},{0,0}}"},
        {u"RowReduce({{2,4},{1,3}})", u"{{1,0},{0,1}}"},
        {u"RowReduce({{1,2},{2,4}})", u"{{1,2},{0,0}}"},
        {u"RowReduce({{0,1,2},{0,3,4}})", u"{{0,1,0},{0,0,1}}"},
        {u"RowReduce({{0,0},{0,0}})", u"{{0,0},{0,0}}"},
        {u"RowReduce({{a,b},{c,d}})", u"{{1,0},{0,1}}"},
        {u"Inverse({{1,2},{3,4}})", u"{{-2,1},{3/2,-1/2}}"},
        {u"Inverse({{2,1,1},{1,3,2},{1,0,0}})", u"{{0,0,1},{-2,1,3},{3,-1,-5}}"},
        {u"MatrixPower({{1,1},{0,1}},1)", u"{{1,1},{0,1}}"},
        {u"MatrixPower({{1,1},{0,1}},3)", u"{{1,3},{0,1}}"},
        {u"MatrixPower({{1,1},{1,0}},10)", u"{{89,55},{55,34}}"},
        {u"Eigenvalues({{2,0},{0,3}})", u"{2,3}"},
        {u"Eigenvalues({{4}})", u"{4}"},
        {u"Eigenvalues({{1,2},{2,1}})", u"{-1,3}"},
        {u"Eigenvalues({{5,0},{0,5}})", u"5"},
        {u"Eigenvalues({{2,1,0},{1,2,0},{0,0,5}})", u"{1,3,5}"},
        // A multiple of the identity has a triple root.
        {u"Eigenvalues({{2,0,0},{0,2,0},{0,0,2}})", u"{2,2,2}"},
        {u"QR({{3,0},{4,5}})", u"{{{3/5,-4/5},{4/5,3/5}},{{5,4},{0,3}}}"},
    });
}

// A·A^(-1) = I for random invertible matrices of sizes 1 to 4, exactly.
TEST(MatrixProperties, InverseTimesMatrixIsTheIdentity) {
    // Singular matrices are skipped below, so the count shows that enough invertible ones were
    // really tested.
    int inverted = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        TestRandom random(seed);
        const int n = 1 + static_cast<int>(seed % 4);
        const ExprNode a = Parse(RandomMatrixText(random, n, n));
        ExprNode det;
        ASSERT_TRUE(Determinant(a, det));
        // Inverse works in place, so it gets a copy and a stays available for the products.
        ExprNode inverse = a;
        const bool ok = Inverse(inverse);
        // Checks both directions: the inverse must exist when the determinant is not zero and must
        // be refused when it is zero.
        ASSERT_EQ(ok, !det.value.isZero()) << "seed " << seed << ": " << Text(a);
        if (!ok) continue;
        ++inverted;
        // Integer entries give exact rational inverses, so the products are compared exactly, and
        // from both sides.
        EXPECT_TRUE(StructurallyEqual(Product(a, inverse), IdentityOf(n))) << "seed " << seed;
        EXPECT_TRUE(StructurallyEqual(Product(inverse, a), IdentityOf(n))) << "seed " << seed;
    }
    EXPECT_GT(inverted, 40);
}

// det(A·B) = det(A)·det(B), and the transpose keeps the determinant.
TEST(MatrixProperties, DeterminantIsMultiplicative) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        TestRandom random(seed);
        const int n = 1 + static_cast<int>(seed % 4);
        const ExprNode a = Parse(RandomMatrixText(random, n, n));
        const ExprNode b = Parse(RandomMatrixText(random, n, n));
        ExprNode detA, detB, detAB, transposed, detT;
        ASSERT_TRUE(Determinant(a, detA) && Determinant(b, detB));
        ASSERT_TRUE(Determinant(Product(a, b), detAB));
        EXPECT_TRUE(StructurallyEqual(detAB, detA * detB)) << "seed " << seed;
        ASSERT_TRUE(Transpose(a, transposed) && Determinant(transposed, detT));
        EXPECT_TRUE(StructurallyEqual(detT, detA)) << "seed " << seed;
    }
}

TEST(MatrixProperties, PowerIsTheRepeatedProduct) {
    TestRandom random(7);
    const ExprNode m = Parse(RandomMatrixText(random, 3, 3));
    ExprNode cube;
    ASSERT_TRUE(MatrixPower(m, 3, cube));
    EXPECT_TRUE(StructurallyEqual(cube, Product(m, Product(m, m))));
    ExprNode out;
    // Power 0 is refused instead of giving the identity, and so is a matrix that is not square.
    EXPECT_FALSE(MatrixPower(m, 0, out));
    EXPECT_FALSE(MatrixPower(Parse("{{1,2}}"), 2, out));
}

// Q·R = A, Q^T·Q = I and R upper triangular, for square and tall matrices.
TEST(MatrixProperties, QrReassemblesTheMatrix) {
    int decomposed = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        TestRandom random(seed);
        const int columns = 1 + static_cast<int>(seed % 3);
        // There is never a row fewer than there are columns: seed 5 gives 4×3 and seed 6 gives
        // 1×1.
        const int rows = columns + static_cast<int>(seed % 2);
        const ExprNode a = Parse(RandomMatrixText(random, rows, columns));
        ExprNode qr;
        if (!QrDecomposition(a, qr)) continue;  // dependent columns
        ++decomposed;
        // The decomposition is a list of Q and R; both names refer into qr.
        const ExprNode& q = qr[0];
        const ExprNode& r = qr[1];
        EXPECT_TRUE(NumericallyClose(Product(q, r), a)) << "seed " << seed << ": " << Text(a);
        ExprNode qt;
        ASSERT_TRUE(Transpose(q, qt));
        // For a tall matrix Q has more rows than columns, so only Q^T·Q, of size columns×columns,
        // is the identity; Q·Q^T is not.
        EXPECT_TRUE(NumericallyClose(Product(qt, q), IdentityOf(columns))) << "seed " << seed;
        for (int i = 0; i < columns; ++i) {
            // Entries below the diagonal must be exactly zero; the tolerance used for the products
            // does not apply here.
            for (int j = 0; j < i; ++j) EXPECT_TRUE(r[i][j].value.isZero()) << "seed " << seed;
        }
    }
    // Guards against a decomposition that refuses most of its inputs and so skips the checks
    // above.
    EXPECT_GT(decomposed, 30);
}

// det(A - λI) = 0 for each eigenvalue λ of random 2×2 and 3×3 matrices,
// real or complex.
TEST(MatrixProperties, EigenvaluesAreRootsOfTheCharacteristicPolynomial) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        TestRandom random(seed);
        const int n = 2 + static_cast<int>(seed % 2);
        const ExprNode a = Parse(RandomMatrixText(random, n, n));
        ExprNode values;
        ASSERT_TRUE(Eigenvalues(a, values)) << "seed " << seed << ": " << Text(a);
        // A repeated eigenvalue can come back as a single node, so it is wrapped to let one loop
        // handle both forms.
        const std::vector<ExprNode> roots =
            values.kind == kNodeList ? values.children : std::vector<ExprNode>{values};
        for (const ExprNode& lambda : roots) {
            // Starts from a again for each eigenvalue, because the next line changes the diagonal
            // in place.
            ExprNode shifted = a;
            for (int i = 0; i < n; ++i) shifted[i][i] -= lambda;
            ExprNode det;
            ASSERT_TRUE(Determinant(shifted, det));
            // With roots or rounded values in lambda the determinant need not reduce to a literal
            // 0, so its modulus is measured instead.
            const std::optional<ComplexDouble> value = NumericValue(det);
            ASSERT_TRUE(value) << Text(det);
            EXPECT_LT(std::hypot(value->re, value->im), 1e-8)
                << "seed " << seed << ": " << Text(a) << ", " << Text(lambda);
        }
    }
}

TEST(RowReduce, SearchesPivotsAndKeepsZeroRowsAtTheBottom) {
    struct Case {
        const char* matrix;
        const char* reduced;
    };
    // In the first case the zero row has to sink: with {1,1,1} on top, {0,2,4} scales to {0,1,2},
    // and subtracting it from the top row gives {1,0,-1}. In the second the first column has no
    // pivot, so the search moves on to the next column.
    const Case cases[] = {
        {"{{0,0,0},{0,2,4},{1,1,1}}", "{{1,0,-1},{0,1,2},{0,0,0}}"},
        {"{{0,3},{0,0},{0,6}}", "{{0,1},{0,0},{0,0}}"},
        {"{{1,2,3},{4,5,6},{7,8,9}}", "{{1,0,-1},{0,1,2},{0,0,0}}"},
        {"{{2,4,6}}", "{{1,2,3}}"},
    };
    for (const Case& c : cases) {
        ExprNode m = Parse(c.matrix);
        ASSERT_TRUE(RowReduce(m));
        EXPECT_TRUE(SameTree(m, c.reduced)) << c.matrix;
    }
}

// A pivot that is 0 in another form is no pivot: the reduction would divide
// by zero and report full rank.
TEST(RowReduce, HiddenZerosAreNoPivots) {
    // In the second matrix the first row is x+1 times the second, so the entry left after
    // elimination, x-1-(x^2-1)/(x+1), is zero only once it is simplified. In the third, the first
    // entry expands to 0 and its column has no pivot.
    ExpectSameAnswers({
        {u"RowReduce({{a,b},{2a,2b}})", u"{{1,b/a},{0,0}}"},
        {u"RowReduce({{x+1,x^2-1},{1,x-1}})", u"{{1,(x^2-1)/(x+1)},{0,0}}"},
        {u"RowReduce({{(x+1)^2-x^2-2x-1,1},{0,3}})", u"{{0,1},{0,0}}"},
    });
    // Both determinants vanish identically: (x+1)(x-1)-(x^2-1) in the first, and
    // 1/((x-1)(x+1))-1/(x^2-1) in the second.
    ExpectTexts({
        {u"Inverse({{x+1,x^2-1},{1,x-1}})", u"Error: General"},
        {u"Inverse({{1/(x-1),1},{1/(x^2-1),1/(x+1)}})", u"Error: General"},
    });
}

// Each of these ends within the work budget, by finishing or with
// "OverFlow" (code 18); none crashes or hangs.
TEST(MatrixBoundedWork, LargeAndSymbolicMatricesStop) {
    TestRandom random(3);
    const std::string numeric12 = RandomMatrixText(random, 12, 12);
    // The 81 entries cycle through the 26 letters, so row 2, column 8 (counted from 0) is a again.
    // Written out in full, a 9×9 determinant has 9! = 362880 products.
    std::string symbolic9 = "{";
    for (int i = 0; i < 9; ++i) {
        symbolic9 += i ? ",{" : "{";
        for (int j = 0; j < 9; ++j)
            symbolic9 += std::string(j ? "," : "") + char('a' + (i * 9 + j) % 26);
        symbolic9 += "}";
    }
    symbolic9 += "}";
    const std::string inputs[] = {
        "Det(" + numeric12 + ")",
        "Inverse(" + numeric12 + ")",
        "Det(" + symbolic9 + ")",
        "Inverse(" + symbolic9 + ")",
        "RowReduce(" + symbolic9 + ")",
        "Inverse(Identity(99))",
        "MatrixPower({{1,1},{1,0}},2000000000)",
        "MatrixPower({{x,1},{1,0}},100000)",
        "MatrixPower(Identity(30),1000000)",
        "Identity(99)*Identity(99)",
        "QR(Identity(99)+1)",
    };
    // At least one input has to reach the limit, or the test would say nothing about stopping.
    bool overflowed = false;
    for (const std::string& input : inputs) {
        const Outcome outcome = Calc(test_support::Input(input));
        EXPECT_TRUE(outcome.ok || outcome.errorCode == 18)
            << input.substr(0, 40) << " gave " << Narrow(outcome.text);
        overflowed = overflowed || outcome.errorCode == 18;
    }
    EXPECT_TRUE(overflowed);
    // The budget must still leave room for a large but easy matrix, even right after runs that
    // used theirs up.
    EXPECT_TRUE(Calc(u"Det(Identity(99))").ok);
}

}  // namespace
}  // namespace vellmark::dispatch_test
