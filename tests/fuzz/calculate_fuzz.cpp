// libFuzzer harness for the calculation entry: any input text must give an
// answer or a message, within the work budget, without a crash.
//
// The first byte picks how the rest is read (its value modulo 3):
//   0  as text, one code unit a byte: ASCII, and the calculator's symbols as
//      their code units 128-255 (so "00sin(30)" reads sin(30) in radians);
//   1  as raw UTF-16 code units, little-endian (every code unit reachable);
//   2  as indices into the calculator's own alphabet (reaches deep into the
//      evaluator much faster).
// The second byte picks the angle mode (modulo 3: radians, degrees, grads).
// Several lines separated by '\n' run in one context with one variable store,
// like a session of vellmark-cli.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/symbols.h"
#include "engine/eval/calc_context.h"
#include "engine/lang/calculate.h"

namespace {

namespace sym = vellmark::sym;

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
    sym::exponentSign,
    sym::degreeMark,
    sym::integralSign,
    sym::squared,
    sym::inverse,
    sym::rootSign,
    sym::infinity,
    sym::e,
    sym::i,
    sym::pi,
    u'E',
    u'a',
    u'c',
    u'o',
};

enum class Reading { Text, Utf16, Alphabet };

std::u16string decode(const std::uint8_t* data, std::size_t size, Reading reading) {
    std::u16string text;
    switch (reading) {
        case Reading::Text:
            for (std::size_t i = 0; i < size; ++i) text.push_back(data[i]);
            break;
        case Reading::Utf16:
            for (std::size_t i = 0; i + 1 < size; i += 2)
                text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
            break;
        case Reading::Alphabet:
            for (std::size_t i = 0; i < size; ++i)
                text.push_back(data[i] == '\n' ? u'\n'
                                               : kAlphabet[data[i] % (sizeof kAlphabet / 2)]);
            break;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto reading = static_cast<Reading>(data[0] % 3);
    const std::u16string text = decode(data + 2, size - 2, reading);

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
