// Conversion between the program's UTF-16 text and the UTF-8 of system APIs.
#pragma once

#include <string>
#include <string_view>

namespace vellmark {

// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);
// Malformed sequences become U+FFFD.
std::u16string fromUtf8(std::string_view text);

}  // namespace vellmark
