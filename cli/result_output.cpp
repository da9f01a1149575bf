#include "cli/result_output.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "cli/input_text.h"
#include "engine/core/expr_node.h"
#include "present/text/expr_text.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

constexpr char16_t kInfinityUnit = 219;

// True for numbers that linear text would misrepresent: the non-finite kinds,
// finite numbers whose doubles overflowed, and complex numbers (linear text
// writes real parts only).
bool IsDigitUnit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool NeedsName(const Number& n) {
    if (!n.isFinite() || n.isComplex()) return true;
    return !std::isfinite(n.realValue());
}

std::u16string NumberName(const Number& n) {
    if (n.isPlusInfinity()) return std::u16string(1, kInfinityUnit);
    if (n.isMinusInfinity()) return u"-" + std::u16string(1, kInfinityUnit);
    if (n.isComplexInfinity()) return u"ComplexInfinity";
    if (!n.isFinite()) return u"Indeterminate";
    const double re = n.realValue();
    const double im = n.imagValue();
    if (std::isnan(re) || std::isnan(im)) return u"Indeterminate";
    if (std::isinf(re) && im == 0) {
        return re > 0 ? std::u16string(1, kInfinityUnit) : u"-" + std::u16string(1, kInfinityUnit);
    }
    if (std::isinf(re) || std::isinf(im)) return u"ComplexInfinity";
    std::u16string text;
    ComplexText(text, re, im, kDefaultPrecision, false, kFormatAutomatic, false);
    return text;
}

// A name that is written as a factor: parenthesised when it is a sum (3+4ⅈ).
std::u16string FactorName(const Number& n) {
    std::u16string name = NumberName(n);
    if (name.find_first_of(u"+-", 1) != std::u16string::npos) return u"(" + name + u")";
    return name;
}

void NameMonomialNumbers(Monomial& monomial) {
    const bool namedCoefficient = NeedsName(monomial.coefficient);
    const bool namedExponent = NeedsName(monomial.exponent);
    if (!namedCoefficient && !namedExponent) return;
    std::u16string body;
    if (namedExponent) {
        body = monomial.name + u"^(" + NumberName(monomial.exponent) + u")";
    } else {
        MonomialText(body, Monomial(monomial.name, Number(1.0), monomial.exponent));
    }
    Number coefficient = monomial.coefficient;
    if (namedCoefficient) {
        // A '*' where the two texts would otherwise run together: after a
        // word (Indeterminate) or before a number (1/x).
        const std::u16string factor = FactorName(coefficient);
        const char16_t last = factor.back();
        const bool afterWord = (last >= u'a' && last <= u'z') || (last >= u'A' && last <= u'Z');
        const bool beforeNumber = !body.empty() && (IsDigitUnit(body[0]) || body[0] == u'-');
        body = factor + (afterWord || beforeNumber ? u"*" : u"") + body;
        coefficient = Number(1.0);
    }
    monomial = Monomial(std::move(body), coefficient, Number(1.0));
}

// Rewrites every number that linear text would misrepresent into a variable
// whose name is the number's text, keeping the place where it stood.
void NameSpecialNumbers(ExprNode& root) {
    std::vector<ExprNode*> pending{&root};
    while (!pending.empty()) {
        ExprNode& node = *pending.back();
        pending.pop_back();
        for (Monomial& monomial : node.monomials) NameMonomialNumbers(monomial);
        if (NeedsName(node.value)) {
            if (node.isSum() && node.children.empty() && node.monomials.empty()) {
                node = ExprNode::variable(NumberName(node.value));
            } else if (node.isSum()) {
                node.children.push_back(ExprNode::variable(NumberName(node.value)));
                node.value = Number(0.0);
            } else if (node.isProduct()) {
                node.monomials.insert(node.monomials.begin(), Monomial(FactorName(node.value)));
                node.value = Number(1.0);
            } else if (node.isPower() && !node.children.empty()) {
                node.children.push_back(ExprNode::variable(NumberName(node.value)));
                node.value = Number(1.0);
            }
        }
        for (ExprNode& child : node.children) pending.push_back(&child);
    }
}

void AppendJsonDouble(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "\"nan\"";
    } else if (std::isinf(d)) {
        out += d > 0 ? "\"inf\"" : "\"-inf\"";
    } else {
        char buffer[32];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, d);
        out.append(buffer, end);
    }
}

void AppendJsonNumber(std::string& out, const Number& n) {
    out += "{\"kind\": \"";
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

std::string ResultText(const ExprNode& result) {
    ExprNode named = result;
    NameSpecialNumbers(named);
    return InputToUtf8(LinearText(named));
}

std::string ResultJson(const ExprNode& result) {
    std::string out;
    AppendJsonNode(out, result);
    return out;
}

std::string ErrorJson(const std::string& message) {
    return "{\"error\": " + JsonString(message) + "}";
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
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
