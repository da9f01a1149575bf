#pragma once
// The help texts of vellmark-cli: the notation it reads, and the builtins.
#include <string>

namespace vellmark {

// The notation: the symbols with their escapes, the ASCII spellings and how
// they are told apart from names, superscript exponents, ans and comments.
std::string NotationHelp();

// Every builtin the input names, with its usage text where the engine has
// one (Limit(f, x, a)); the others as a list of names.
std::string BuiltinsHelp();

}  // namespace vellmark
