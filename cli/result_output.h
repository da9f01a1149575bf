#pragma once
// The terminal's forms of a calculation's result.
#include <string>

namespace vellmark {

class ExprNode;

// The result in exact linear text, as UTF-8 (every digit of whole numbers, the
// shortest decimal that reads back to the same double, x^3 for every whole
// exponent). Values the linear text cannot show are named where they stand:
// ∞, -∞, ComplexInfinity, Indeterminate, and complex numbers in rectangular
// form (3+4ⅈ). With `fractions`, decimals that have a small fraction read as
// it.
std::string ResultText(const ExprNode& result, bool fractions = false);

// The result tree as one line of JSON:
// {"kind": K, "value": N, "monomials": [{"name": S, "coefficient": N,
//  "exponent": N}], "children": [...]} with each number N as
// {"kind": "N", "re_num": d, "re_den": d, "im_num": d, "im_den": d}.
std::string ResultJson(const ExprNode& result);

// {"error": "message"} for a failed calculation, {"line": 3, "error":
// "message"} when it names its input line (above 0).
std::string ErrorJson(const std::string& message, int line = 0);

// A JSON string literal of UTF-8 text.
std::string JsonString(const std::string& text);

}  // namespace vellmark
