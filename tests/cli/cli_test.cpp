// vellmark-cli, run as a program.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_support.h"

namespace vellmark::cli_test {
namespace {

// RunCli starts the program afresh for each call, so variables and ans carry over only between the
// expressions of one call. Expected strings keep the closing newline, because the output is
// compared whole.
TEST(Cli, ExactResultInLinearText) {
    Result r = RunCli({"2x+3x"});
    EXPECT_EQ(r.out, "5x\n");
    EXPECT_EQ(r.status, 0);
}

TEST(Cli, AnswerOutput) {
    // The option --fractions decides the form of the same value: 1/2 here, 0.5 on the next line
    // without it.
    EXPECT_EQ(RunCli({"--angle", "deg", "--fractions", "--output", "answer", "sin(30)"}).out,
              "1/2\n");
    EXPECT_EQ(RunCli({"--angle", "deg", "--output", "answer", "sin(30)"}).out, "0.5\n");
    // The answer form stops at ten significant digits, where the default line output keeps 1/3
    // exact.
    EXPECT_EQ(RunCli({"--output", "answer", "1/3"}).out, "0.3333333333\n");
    // Both options are given here as --name=value. A hundred grads is a right angle, so the cosine
    // must print as a plain 0, with no rounding residue left by the conversion to radians.
    EXPECT_EQ(RunCli({"--output=answer", "--angle=grad", "cos(100)"}).out, "0\n");
    EXPECT_EQ(RunCli({"--output", "answer", "0.0001"}).out, "1\u1D07-4\n");
    EXPECT_EQ(RunCli({"--output", "answer", "\u212F^(\u2148\u03C0)"}).out, "-1\n");
    // Failures and results depending on x give an empty line.
    Result r = RunCli({"--output", "answer", "4+", "2x", "1/0", "4+12"});
    // One output line per expression, in order: empty for the syntax error, empty for 2x, "error"
    // for 1/0, then 16. The empty lines keep the output aligned with the arguments.
    EXPECT_EQ(r.out, "\n\nerror\n16\n");
    // Four hundred nines lie beyond the largest double, about 1.8e308, and overflow reads as an
    // error in the answer form.
    EXPECT_EQ(RunCli({"--output", "answer", std::string(400, '9')}).out, "error\n");
    // This is the status of the run with four expressions: the failure of "4+" is remembered
    // although the last expression succeeds.
    EXPECT_EQ(r.status, 1);
}

// Messages of failed expressions go to standard output, in the place where the result would stand.
TEST(Cli, FailurePrintsItsMessageAndExitsOne) {
    Result r = RunCli({"sin 2"});
    EXPECT_EQ(r.out, "Error: sin is the name of a function.\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(RunCli({"2+"}).out, "Error: Syntax Error\n");
    // An empty argument is an expression that fails, whereas an empty line on standard input is
    // skipped.
    EXPECT_EQ(RunCli({""}).out, "Error: No equation to solve\n");
}

TEST(Cli, OneSessionForAllExpressions) {
    // An assignment prints the assigned value and Clear prints the bare name. The last y^2 being
    // symbolic again shows that Clear removed the value 3.
    Result r = RunCli({"y = 3", "y^2", "Clear(y)", "y^2"});
    EXPECT_EQ(r.out, "3\n9\ny\ny\u00B2\n");
    EXPECT_EQ(r.status, 0);
}

TEST(Cli, SymbolsAsUnicodeAndAsAsciiEscapes) {
    struct Case {
        std::string unicode;
        std::string ascii;
        std::string answer;
    };
    const Case cases[] = {
        {"\u03C0", "\\pi", "3.1415926536"},          {"\u212F", "\\e", "2.7182818285"},
        {"\u221A(16)", "\\sqrt(16)", "4"},           {"3\u00B2", "3\\^2", "9"},
        {"4\u207B\u00B9", "4\\^-1", "0.25"},         {"2\u1D073", "2\\E3", "2000"},
        {"\u2148\u00B2", "\\i\\^2", "-1"},           {"1/\u221E", "1/\\inf", "0"},
        {"5\u22122\u00D73\u00F71", "5-2*3/1", "-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunCli({"--output", "answer", c.unicode}).out, c.answer + "\n") << c.unicode;
        EXPECT_EQ(RunCli({"--output", "answer", c.ascii}).out, c.answer + "\n") << c.ascii;
    }
    // Degree, minute and second marks in radian mode.
    EXPECT_EQ(RunCli({"--angle", "deg", "--output", "answer", "sin(30\u00B0)"}).out, "0.5\n");
    EXPECT_EQ(RunCli({"--angle", "deg", "--output", "answer", "sin(30\\deg)"}).out, "0.5\n");
}

TEST(Cli, TextOutputWritesSymbolsAsUnicode) {
    // The result keeps its trailing newline, so the expected strings below include it.
    auto text = [](const std::string& input) { return RunCli({"--output", "text", input}).out; };
    // The terms come out by falling power, not in the order they were typed.
    EXPECT_EQ(text("x^2+x^3"), "x^3+x^2\n");
    EXPECT_EQ(text("sqrt(x)"), "\u221A(x)\n");
    EXPECT_EQ(text("2\u03C0"), "2\u03C0\n");
    EXPECT_EQ(text("3+4\u2148"), "3+4\u2148\n");
    EXPECT_EQ(text("\u2148x"), "\u2148x\n");
    // A named coefficient is kept apart from what follows it.
    EXPECT_EQ(text("\\i/x"), "\u2148/x\n");
    // ComplexInfinity times x is undefined at every x.
    EXPECT_EQ(text("(1/0)x"), "Indeterminate\n");
}

TEST(Cli, NonFiniteValuesAreNamed) {
    struct Case {
        std::string input;
        std::string text;
    };
    // The last row multiplies out as 2 - 2i + 3i - 3i² = 5 + i, and the coefficient 1 of the
    // imaginary unit is not written.
    const Case cases[] = {
        {"\u221E", "\u221E"},
        {"-\u221E", "-\u221E"},
        {"1/0", "ComplexInfinity"},
        {"0/0", "Indeterminate"},
        {"\u221E-\u221E", "Indeterminate"},
        {"{1/0,2}", "{ComplexInfinity,2}"},
        {"x+\u221E", "\u221E"},
        // Values whose doubles overflowed read as what they became.
        {"10^400", "\u221E"},
        {"-10^400", "-\u221E"},
        {"1/3", "1/3"},
        {"(2+3\\i)(1-\\i)", "5+\u2148"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunCli({"--output", "text", c.input}).out, c.text + "\n") << c.input;
}

// The default output: what the display shows, on one line.
TEST(Cli, LineOutputIsTheDefault) {
    struct Case {
        std::string input;
        std::string line;
    };
    // A sum at the top level has spaces around its signs, while one inside a fraction, a root or
    // an argument is written tight. Lists get a space after the comma here, but not in the text
    // output.
    const Case cases[] = {
        {"x^2-3x+5", "x\u00B2 - 3x + 5"},
        {"(2x+1)/(x(x+1))", "(2x+1)/(x(x+1))"},
        {"sqrt(x+1)/2", "(1/2)\u221A(x+1)"},
        {"sin(x)^2", "sin(x)\u00B2"},
        {"{1/0,2}", "{ComplexInfinity, 2}"},
        {"{{1,2},{3,4}}", "{{1, 2}, {3, 4}}"},
        {"\u221E", "\u221E"},
        {"1/0", "ComplexInfinity"},
        {"0/0", "Indeterminate"},
        {"(1/0)x", "Indeterminate"},
        {"10^400", "\u221E"},
        {"1/3", "1/3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunCli({c.input}).out, c.line + "\n") << c.input;
        // Naming the default must change nothing, so a different default would fail the run above
        // while this one still passed.
        EXPECT_EQ(RunCli({"--output=line", c.input}).out, c.line + "\n") << c.input;
    }
}

TEST(Cli, PrettyOutputDrawsTextArt) {
    // The bar is two columns wider than the wider part: both parts take six columns, giving a bar
    // of eight. Exponents sit on a row of their own, and rows carry no trailing spaces.
    EXPECT_EQ(RunCli({"--output", "pretty", "(2x+1)/(x^2+1)"}).out,
              " 2x + 1\n"
              "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\n"
              "  2\n"
              " x  + 1\n");
    // The rule spans the five columns of "x + 1" and starts one column in, to leave room for the
    // root sign.
    EXPECT_EQ(RunCli({"--output", "pretty", "sqrt(x+1)"}).out, " _____\n\u221Ax + 1\n");
    EXPECT_EQ(RunCli({"--output", "pretty", "x^3-x^2"}).out, " 3    2\nx  - x\n");
    EXPECT_EQ(RunCli({"--output", "pretty", "{{1,2},{3,4}}"}).out,
              "\u23A11  2\u23A4\n\u23A33  4\u23A6\n");
    // The exponent starts in the column after the closing parenthesis, so seven spaces come before
    // it.
    EXPECT_EQ(RunCli({"--output", "pretty", "(x+1)^x"}).out, "       x\n(x + 1)\n");
    // Failures print their message, statistics their text.
    Result r = RunCli({"--output", "pretty", "2+", "VarStats({1,2,3})"});
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the report is left open.
    EXPECT_EQ(r.out.rfind("Error: Syntax Error\nn=3\n", 0), 0u) << r.out;
    EXPECT_EQ(r.status, 1);
}

TEST(Cli, StatisticsReportIsTheAnswer) {
    // One block of lines, the sums and the deviation with their Greek letters.
    Result r = RunCli({"VarStats({1,2,3,4,5,6,7,8})"});
    // For 1 to 8 the median is (4+5)/2 = 4.5, and the quartiles are the medians of the halves, 2.5
    // and 6.5. The deviation divides by n: the variance is 204/8 - 4.5² = 5.25, whose root is
    // 2.2912878475. The newlines around each searched text make it match whole lines.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\nMedianX=4.5\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n\u03A3x=36\n\u03A3x^2=204\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n\u03C3x=2.2912878475\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nQ1x=2.5\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nQ3x=6.5\n"), std::string::npos) << r.out;
    // The expected ending is exactly eight characters long, counting both newlines.
    EXPECT_EQ(r.out.substr(r.out.size() - 8), "\nmaxX=8\n") << "no blank line after the block";
}

TEST(Cli, JsonOutput) {
    // Each expression gives one JSON object on one line, failures included, so the output can be
    // split with getline and matched to the arguments by position.
    Result r = RunCli({"--output", "json", "2x", "\u03C0", "1/0", "2+"});
    std::istringstream lines(r.out);
    std::string product, pi, infinity, error;
    std::getline(lines, product);
    std::getline(lines, pi);
    std::getline(lines, infinity);
    std::getline(lines, error);
    // The whole object is compared, so key order and spacing count. 2x appears as the value 0 with
    // one monomial, x with coefficient 2/1 and exponent 1/1, and the imaginary parts are 0/1.
    EXPECT_EQ(product,
              "{\"kind\": 43, \"value\": {\"kind\": \"N\", \"re_num\": 0, \"re_den\": 1, "
              "\"im_num\": 0, \"im_den\": 1}, \"monomials\": [{\"name\": \"x\", \"coefficient\": "
              "{\"kind\": \"N\", \"re_num\": 2, \"re_den\": 1, \"im_num\": 0, \"im_den\": 1}, "
              "\"exponent\": {\"kind\": \"N\", \"re_num\": 1, \"re_den\": 1, \"im_num\": 0, "
              "\"im_den\": 1}}], \"children\": []}");
    EXPECT_NE(pi.find("\"name\": \"\u03C0\""), std::string::npos) << pi;
    EXPECT_NE(infinity.find("\"kind\": \"x\""), std::string::npos) << infinity;
    EXPECT_EQ(error, "{\"error\": \"Error: Syntax Error\"}");
    EXPECT_EQ(r.status, 1);
    // Doubles that are not finite are written as strings.
    EXPECT_NE(RunCli({"--output", "json", "10^400"}).out.find("\"re_num\": \"inf\""),
              std::string::npos);
}

TEST(Cli, BadInputGivesAClearError) {
    // Positions count from 1. Broken UTF-8 is placed by byte, at the start of the bad sequence,
    // while the unknown characters further down are placed by character.
    Result bad = RunCli({"1+\xff"});
    EXPECT_EQ(bad.out, "Error: invalid UTF-8 at byte 3\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(RunCli({"\xe2\x88"}).out, "Error: invalid UTF-8 at byte 1\n");      // truncated
    EXPECT_EQ(RunCli({"\xc0\xaf"}).out, "Error: invalid UTF-8 at byte 1\n");      // overlong
    EXPECT_EQ(RunCli({"\xed\xa0\x80"}).out, "Error: invalid UTF-8 at byte 1\n");  // surrogate
    EXPECT_EQ(RunCli({"2&3"}).out, "Error: unknown character '&' (U+0026) at character 2\n");
    EXPECT_EQ(RunCli({"\u00ED"}).out,
              "Error: unknown character '\u00ED' (U+00ED) at character 1\n");
    // A control character is named by its code point alone; printable ones are also shown in
    // quotes.
    EXPECT_EQ(RunCli({"1+\t2"}).out, "Error: unknown character U+0009 at character 3\n");
    EXPECT_NE(RunCli({"\\foo"}).out.find("Error: unknown escape at character 1"),
              std::string::npos);
    // The session goes on after a bad line.
    Result mixed = RunCli({"#", "1+1"});
    EXPECT_EQ(mixed.out, "Error: unknown character '#' (U+0023) at character 1\n2\n");
    EXPECT_EQ(mixed.status, 1);
}

TEST(Cli, ReadsStandardInputALineAtATime) {
    // The blank line gives no output, the carriage return before a newline is dropped, and z keeps
    // its value for the next line.
    Result r = RunCli({}, "1+1\n\n2*3\r\nz=4\nz+1\n");
    EXPECT_EQ(r.out, "2\n6\n4\n5\n");  // no prompt: standard input is not a terminal
    EXPECT_EQ(r.status, 0);
    // The last line has no newline at its end and must still be evaluated.
    Result failing = RunCli({"--output", "answer"}, "sin 2\n1/4");
    EXPECT_EQ(failing.out, "\n0.25\n");
    EXPECT_EQ(failing.status, 1);
}

// Blank lines and comments are skipped; a failure names its line of the file.
TEST(Cli, CommentsAndLineNumbers) {
    // Skipped lines count too: "2+" is the fifth line of the script although it is only the second
    // expression.
    const std::string script = "# constants\n1+1\n   \n  # indented comment\n2+\nsin 2\n3\n";
    Result r = RunCli({}, script);
    EXPECT_EQ(r.out,
              "2\nline 5: Error: Syntax Error\nline 6: Error: sin is the name of a function.\n3\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(RunCli({"--output", "json"}, "\n2+\n").out,
              "{\"line\": 2, \"error\": \"Error: Syntax Error\"}\n");
    // Arguments are no file: their failures name no line.
    EXPECT_EQ(RunCli({"2+"}).out, "Error: Syntax Error\n");
}

// ans is the last result; a failure leaves it as it was.
TEST(Cli, AnsIsTheLastResult) {
    // ans*2 gives 86 because ans is still 43 after the syntax error. The last expression
    // differentiates the x² before it, so ans can hold a symbolic result as well as a number.
    EXPECT_EQ(RunCli({"6*7", "ans+1", "2+", "ans*2", "x^2", "D(ans, x)"}).out,
              "42\n43\nError: Syntax Error\n86\nx\u00B2\n2x\n");
    EXPECT_EQ(RunCli({}, "2^10\nans/4\n").out, "1024\n256\n");
}

TEST(Cli, UsageErrorsHelpAndVersion) {
    // The rows are an unknown option, two bad values, a missing value and a value given to an
    // option that takes none. Status 2 tells these apart from a failed expression, which gives 1,
    // and the usage text goes to standard error so that standard output stays empty.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--bogus"},
                                               {"--angle", "turns", "1"},
                                               {"--output", "xml", "1"},
                                               {"--angle"},
                                               {"--fractions=yes", "1"}}) {
        Result r = RunCli(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_TRUE(r.out.empty()) << args[0];
        EXPECT_NE(r.err.find("usage: vellmark-cli"), std::string::npos) << args[0];
    }
    Result help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--output line|pretty|text|answer|json"), std::string::npos);
    Result version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vellmark-cli ", 0), 0u);
    EXPECT_EQ(version.out, "vellmark-cli " + std::string(VELLMARK_VERSION_TEXT) + "\n");
    // '-' and a letter is an option; '-' and anything else an expression;
    // after "--" everything is an expression.
    for (const char* option : {"-v", "-x", "-sin(x)", "-V"}) {
        Result r = RunCli({option});
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_EQ(r.out, "") << option;
        EXPECT_NE(r.err.find("unknown option '" + std::string(option) + "'"), std::string::npos);
        EXPECT_NE(r.err.find("usage: vellmark-cli"), std::string::npos) << option;
    }
    EXPECT_EQ(RunCli({"-2+3"}).out, "1\n");
    // A parenthesis, a point or π after the dash makes an expression; π does not count as a letter
    // here.
    EXPECT_EQ(RunCli({"-3+4", "-(2)", "-.5", "-\u03C0/\u03C0"}).out, "1\n-2\n-0.5\n-1\n");
    EXPECT_EQ(RunCli({"--", "-2"}).out, "-2\n");
    EXPECT_EQ(RunCli({"--", "-x", "-sin(0)"}).out, "-x\n0\n");
    // After "--" even "--version" is an expression, so the output must not begin with the
    // program's name.
    EXPECT_EQ(RunCli({"--", "--version"}).out.rfind("vellmark-cli", 0), std::string::npos);
    EXPECT_EQ(RunCli({"-h"}).out, help.out);
    // The help names the ASCII spellings and how they stand apart from names.
    EXPECT_NE(help.out.find("--no-ascii"), std::string::npos);
    EXPECT_NE(help.out.find("e2, pix"), std::string::npos);
}

// Common ASCII spellings read as the calculator's symbols; --no-ascii keeps
// the strict notation, where they are names.
TEST(Cli, AsciiSpellings) {
    struct Case {
        std::string input;
        std::string spelled;  // the exact result with the spellings
        std::string strict;   // with --no-ascii
    };
    // In strict notation "1e5" is 1 times a variable e5, hence "e5", and "1.5e-3" is a difference.
    // With the spellings, "2e5x" reads the number 2e5 first and leaves x as a factor, while "e2"
    // has no digits in front and stays a name.
    const Case cases[] = {
        {"pi", "\u03C0", "pi"},
        {"2e", "2\u212F", "2e"},
        {"i^2", "-1", "i\u00B2"},
        {"1/inf", "0", "1/inf"},
        {"sqrt(16)", "4", "4"},
        {"2**10", "1024", "Error: Syntax Error"},
        {"1e5", "100000", "e5"},
        {"1.5e-3", "0.0015", "1.5e - 3"},
        {"2E10", "20000000000", "2E10"},
        {"2e+3", "2000", "2e + 3"},
        {"1e-30", "1\u1D07-30", "e - 30"},
        // Names keep their meaning: only the whole name is a spelling.
        {"exp(0)", "1", "1"},
        {"ceiling(2.5)", "3", "3"},
        {"e2", "e2", "e2"},
        {"pix", "pix", "pix"},
        {"2e5x", "200000x", "2e5x"},
        {"e^x", "\u212F^(x)", "e^x"},
        {"i*i+pi-pi", "-1", "i\u00B2"},
        // The values the output names read back.
        {"ComplexInfinity", "ComplexInfinity", "ComplexInfinity"},
        {"Indeterminate", "Indeterminate", "Indeterminate"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunCli({c.input}).out, c.spelled + "\n") << c.input;
        EXPECT_EQ(RunCli({"--no-ascii", c.input}).out, c.strict + "\n") << c.input;
    }
    // Scientific notation is one number, rounded once: 8.925239309205847e2 is
    // the double nearest 892.5239309205847, which ten to the power 2 times the
    // rounded mantissa is not.
    EXPECT_EQ(RunCli({"--output", "text", "8.925239309205847e2"}).out, "892.5239309205847\n");
    // The escape for the exponent sign must take the same path to a single rounding as the plain
    // e.
    EXPECT_EQ(RunCli({"--output", "text", "8.925239309205847\\E2"}).out, "892.5239309205847\n");
    // An exponent that is not whole is the calculator's exponent sign.
    EXPECT_EQ(RunCli({"--output", "answer", "1e0.5"}).out, "3.1622776602\n");
}

// Superscript digits are whole exponents, as the line output writes them.
TEST(Cli, SuperscriptExponents) {
    // Neighbouring superscripts form one exponent: ¹⁰ is ten, so the third result is 2^10 = 1024.
    EXPECT_EQ(RunCli({"2\u00B3", "2\u207B\u00B9", "2\u00B9\u2070", "10\u207B\u00B2"}).out,
              "8\n1/2\n1024\n1/100\n");
    EXPECT_EQ(RunCli({"x\u00B3y"}).out, "x\u00B3y\n");
    // The output equals the input, so what the line output writes can be typed back in; the
    // exponent is 23, not a power of a power.
    EXPECT_EQ(RunCli({"x\u00B2\u00B3"}).out, "x\u00B2\u00B3\n");
}

// Numbers in the text output are exact; --fractions reaches every output.
TEST(Cli, ExactNumbersAndFractionsEverywhere) {
    auto run = [](std::vector<std::string> args) { return RunCli(args).out; };
    // 2^64 is a power of two, so its double is exact and all 20 digits are shown. 2^70 has 22
    // digits and switches to the exponent sign. 0.1+0.2 shows the digits that identify its double,
    // not a rounded 0.3.
    EXPECT_EQ(run({"--output", "text", "2^64", "0.1+0.2", "1/3", "2^70"}),
              "18446744073709551616\n0.30000000000000004\n1/3\n1.1805916207174113\u1D0721\n");
    EXPECT_EQ(run({"2^64", "0.1+0.2"}), "18446744073709551616\n0.30000000000000004\n");
    // The answer keeps the calculator's ten digits.
    EXPECT_EQ(run({"--output", "answer", "2^64", "0.1+0.2"}), "1.8446744074\u1D0719\n0.3\n");
    EXPECT_EQ(run({"--fractions", "0.75", "0.25x", "x^0.5+0.1"}), "3/4\nx/4\n\u221A(x) + 1/10\n");
    EXPECT_EQ(run({"--fractions", "--output", "text", "0.75", "0.25x"}), "3/4\nx/4\n");
    EXPECT_EQ(run({"--fractions", "--output", "pretty", "0.75"}), " 3\n\u2500\u2500\u2500\n 4\n");
    EXPECT_EQ(run({"--fractions", "--output", "answer", "0.75"}), "3/4\n");
}

// Hostile inputs end with a result or a message, never a crash or a hang.
TEST(Cli, HostileInputsGiveAResultOrAMessage) {
    const std::string nested = std::string(10000, '(') + "1" + std::string(10000, ')');
    EXPECT_EQ(RunCli({nested}).out, "1\n");
    // Parentheses left open at the end of the input are taken as closed, so this is a result and
    // not a syntax error.
    const std::string unclosed = std::string(10000, '(') + "2";
    EXPECT_EQ(RunCli({unclosed}).out, "2\n");

    // The length starts at 1 and grows by 2, so the loop stops at 100001 characters, which hold
    // (100001+1)/2 = 50001 ones.
    std::string sum = "1";
    while (sum.size() < 100000) sum += "+1";
    Result longSum = RunCli({sum});
    EXPECT_EQ(longSum.out, std::to_string((sum.size() + 1) / 2) + "\n");

    std::string names;
    // Every name is different, so the factors cannot merge into one power and the product stays
    // thousands of factors long. Its text is not fixed below, only that the program ends normally
    // and prints something.
    for (int i = 0; names.size() < 100000; ++i) names += "a" + std::to_string(i) + "*";
    names += "2";
    Result manyNames = RunCli({names});
    EXPECT_FALSE(manyNames.signaled);
    EXPECT_FALSE(manyNames.out.empty());

    // Powers group from the right: 2^(2^(2^2)) = 2^16 = 65536, where grouping from the left would
    // give 256.
    const struct {
        std::string input;
        std::string text;
    } towers[] = {
        {"2^2^2^2", "65536"},
    };
    for (const auto& t : towers) EXPECT_EQ(RunCli({t.input}).out, t.text + "\n");

    // These inputs have no fixed result; they go deep in different ways, through powers, signs,
    // lists, parentheses, calls and postfix operators. None starts with a dash, which could be
    // taken for an option.
    std::vector<std::string> hostile;
    std::string tower = "x";
    for (int i = 0; i < 3000; ++i) tower += "^x";
    hostile.push_back(tower);
    std::string numberTower = "2";
    for (int i = 0; i < 3000; ++i) numberTower += "^2";
    hostile.push_back(numberTower);
    std::string minuses = "1" + std::string(10000, '-') + "1";
    hostile.push_back(minuses);
    hostile.push_back(std::string(10000, '{') + "1");
    hostile.push_back(std::string(100000, '('));
    hostile.push_back(std::string(50000, '^'));
    std::string functions;
    for (int i = 0; i < 5000; ++i) functions += "sin(";
    hostile.push_back(functions + "x");
    std::string factorials = "3";
    for (int i = 0; i < 5000; ++i) factorials += "!";
    hostile.push_back(factorials);
    for (const std::string& input : hostile) {
        // Both outputs are tried because laying out a deeply nested result is separate work from
        // evaluating it, and it differs between one line and text art.
        for (const char* output : {"line", "pretty"}) {
            Result r = RunCli({"--output", output, input});
            EXPECT_FALSE(r.signaled) << input.substr(0, 20);
            EXPECT_EQ(r.err, "") << input.substr(0, 20);  // no sanitizer report either
            // Status 0 is a result and 1 a message; 2 would mean that the input was taken for a
            // usage error.
            EXPECT_TRUE(r.status == 0 || r.status == 1) << input.substr(0, 20);
            EXPECT_FALSE(r.out.empty()) << input.substr(0, 20);
            EXPECT_EQ(r.out.back(), '\n');
        }
    }
}

TEST(Cli, EveryByteValueOnStandardInput) {
    std::string input;
    for (int byte = 1; byte < 256; ++byte) {
        // These two belong to the line ending: a newline would add a blank line and a carriage
        // return would be dropped, so neither could stand as a line's content.
        if (byte == '\n' || byte == '\r') continue;
        // Each byte gets a line of its own, so those from 128 up are never valid UTF-8 and must
        // each produce a message without ending the session.
        input += static_cast<char>(byte);
        input += '\n';
    }
    Result r = RunCli({}, input);
    EXPECT_FALSE(r.signaled);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
    // One output line for each input line but the blank ones (tab, space)
    // and the comment (#).
    std::size_t lines = 0;
    for (char c : r.out) lines += c == '\n';
    // 255 byte values less newline and carriage return leave 253 lines; tab, space and # print
    // nothing, which leaves 250.
    EXPECT_EQ(lines, 250u);
}

}  // namespace
}  // namespace vellmark::cli_test
