#pragma once
// The terminal's forms of a calculation's result.
#include <string>

namespace vellmark {

class ExprNode;

// The result in linear text, as UTF-8. Values the linear text cannot show are
// named where they stand: ∞, -∞, ComplexInfinity, Indeterminate, and complex
// numbers in rectangular form (3+4ⅈ).
std::string ResultText(const ExprNode& result);

// The result tree as one line of JSON:
// {"kind": K, "value": N, "monomials": [{"name": S, "coefficient": N,
//  "exponent": N}], "children": [...]} with each number N as
// {"kind": "N", "re_num": d, "re_den": d, "im_num": d, "im_den": d}.
std::string ResultJson(const ExprNode& result);

// {"error": "message"} for a failed calculation.
std::string ErrorJson(const std::string& message);

// A JSON string literal of UTF-8 text.
std::string JsonString(const std::string& text);

}  // namespace vellmark
