// libFuzzer harness for the calculation entry: any input text must give an
// answer or a message, within the work budget, without a crash.
//
// The first byte picks how the rest is read: as raw UTF-16 code units (every
// code unit reachable) or as indices into the calculator's own alphabet
// (reaches deep into the evaluator much faster). The second picks the angle
// mode. Several lines separated by '\n' run in one context with one variable
// store, like a session of vellmark-cli.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/symbols.h"
#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"

namespace {

constexpr char16_t kAlphabet[] = {
    u'0',
    u'1',
    u'2',
    u'3',
    u'9',
    u'.',
    u'+',
    u'-',
    u'*',
    u'/',
    u'^',
    u'(',
    u')',
    u',',
    u'{',
    u'}',
    u'=',
    u'!',
    u'x',
    u'y',
    u'\'',
    u' ',
    u's',
    u'i',
    u'n',
    u'q',
    u'r',
    u't',
    vellmark::sym::exponentSign,
    vellmark::sym::degreeMark,
    vellmark::sym::integralSign,
    vellmark::sym::squared,
    vellmark::sym::inverse,
    vellmark::sym::rootSign,
    vellmark::sym::infinity,
    vellmark::sym::e,
    vellmark::sym::i,
    vellmark::sym::pi,
    u'E',
    u'a',
    u'c',
    u'o',
};

std::u16string decode(const std::uint8_t* data, std::size_t size, bool raw) {
    std::u16string text;
    if (raw) {
        for (std::size_t i = 0; i + 1 < size; i += 2)
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    } else {
        for (std::size_t i = 0; i < size; ++i)
            text.push_back(data[i] == '\n' ? u'\n' : kAlphabet[data[i] % (sizeof kAlphabet / 2)]);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const bool raw = data[0] & 1;
    const std::u16string text = decode(data + 2, size - 2, raw);

    vellmark::CalcContext context;
    context.angleMode = data[1] % 3;
    vellmark::VariableStore store;
    std::u16string message;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        vellmark::Calculate(context, std::u16string_view(text).substr(start, end - start), &store,
                            message);
        start = end + 1;
    }
    return 0;
}
