#pragma once
// The evaluator's program: the postfix steps the parser leaves in a
// CalcContext.
#include <cstdint>
#include <string>

namespace vellmark {

// One step of the evaluator's program.
struct Token {
    static constexpr int kOperator = 1;    // code: the operator character; count
    static constexpr int kNumber = 2;      // value
    static constexpr int kIdentifier = 3;  // name
    static constexpr int kBuiltin = 5;     // code: the FunctionId; count: arguments
    static constexpr int kInfinity = 8;    // positive infinity

    std::int32_t kind = 0;
    std::int32_t code = 0;
    // Arguments of a call (kind 5), elements of a list (operator '$').
    std::int32_t count = 0;
    double value = 0.0;
    std::u16string name;

    friend bool operator==(const Token&, const Token&) = default;
};

}  // namespace vellmark
