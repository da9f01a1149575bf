/*
 * Turns a result tree or an error message into UTF-8 text, either linear text or JSON. The JSON is
 * written by hand: the helpers append to one string passed down through the tree, and names and
 * messages go through JsonString, which escapes line feeds so that an object stays on one line.
 */
#include "cli/result_output.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/expr_node.h"
#include "present/text/expr_text.h"
#include "present/text/input_text.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

void AppendJsonDouble(std::string& out, double d) {
    // JSON has no literal for these values, so they are written as strings, and a reader must
    // accept a number or a string here.
    if (std::isnan(d)) {
        out += "\"nan\"";
    } else if (std::isinf(d)) {
        out += d > 0 ? "\"inf\"" : "\"-inf\"";
    } else {
        char buffer[32];
        // Gives the shortest digits that read back as the same double, whatever the locale; 32
        // bytes are enough for any of them.
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, d);
        out.append(buffer, end);
    }
}

void AppendJsonNumber(std::string& out, const Number& n) {
    out += "{\"kind\": \"";
    // The kind is written as one character without escaping, so its value must not be a quote, a
    // backslash or a control character.
    out += static_cast<char>(static_cast<int>(n.kind()));
    out += "\", \"re_num\": ";
    AppendJsonDouble(out, n.reNum());
    out += ", \"re_den\": ";
    AppendJsonDouble(out, n.reDen());
    out += ", \"im_num\": ";
    AppendJsonDouble(out, n.imNum());
    out += ", \"im_den\": ";
    AppendJsonDouble(out, n.imDen());
    out += "}";
}

void AppendJsonNode(std::string& out, const ExprNode& node) {
    out += "{\"kind\": " + std::to_string(node.kind) + ", \"value\": ";
    AppendJsonNumber(out, node.value);
    out += ", \"monomials\": [";
    for (std::size_t i = 0; i < node.monomials.size(); ++i) {
        const Monomial& monomial = node.monomials[i];
        if (i > 0) out += ", ";
        out += "{\"name\": " + JsonString(InputToUtf8(monomial.name)) + ", \"coefficient\": ";
        AppendJsonNumber(out, monomial.coefficient);
        out += ", \"exponent\": ";
        AppendJsonNumber(out, monomial.exponent);
        out += "}";
    }
    out += "], \"children\": [";
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (i > 0) out += ", ";
        AppendJsonNode(out, node.children[i]);
    }
    out += "]}";
}

}  // namespace

std::string ResultText(const ExprNode& result, bool fractions) {
    return InputToUtf8(
        LinearText(result, {.exactNumbers = true, .fractions = fractions, .asTyped = true}));
}

std::string ResultJson(const ExprNode& result) {
    std::string out;
    AppendJsonNode(out, result);
    return out;
}

std::string ErrorJson(const std::string& message, int line) {
    const std::string where = line > 0 ? "\"line\": " + std::to_string(line) + ", " : "";
    return "{" + where + "\"error\": " + JsonString(message) + "}";
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up pass through unchanged; as negative chars they
    // would count as control characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace vellmark
