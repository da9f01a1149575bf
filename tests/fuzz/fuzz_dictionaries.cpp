// Writes the fuzzers' dictionaries into a folder, from the program's own tables:
//   calculate_fuzz.dict  builtin names, symbols (as the calculation fuzzer's text
//                   reading encodes them: one byte, the code unit), brackets
//                   and operators;
//   archive_fuzz.dict    the skin archive's magic and the names of its files.
//   fuzz-dictionaries FOLDER
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/symbols.h"
#include "engine/lang/builtins.h"
#include "platform/core/skin/skin_files.h"

namespace {

// One dictionary entry: "..." with every byte outside printable ASCII, the
// quote and the backslash written as \xNN.
std::string entry(std::string_view bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out + "\"\n";
}

std::string narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());  // names are ASCII
}

constexpr char16_t kSymbols[] = {
    vellmark::sym::exponentSign,
    vellmark::sym::degreeMark,
    vellmark::sym::integralSign,
    vellmark::sym::squared,
    vellmark::sym::inverse,
    vellmark::sym::rootSign,
    vellmark::sym::arrow,
    vellmark::sym::infinity,
    vellmark::sym::e,
    vellmark::sym::i,
    vellmark::sym::pi,
};

constexpr std::string_view kPunctuation[] = {
    "(", ")", "{", "}", "{{", "}}", ",", "},{", "+", "-", "*", "/",
    "^", "=", "!", "'", "''", ".",  " ", "\n",  "x", "y", "k",
};

std::string calculateDictionary() {
    std::string out = "# The calculation fuzzer's tokens (text reading: first byte '0').\n";
    for (vellmark::FunctionId id = 0; id < vellmark::kFunctionCount; ++id) {
        const std::string name = narrow(vellmark::BuiltinInputName(id));
        if (name.empty()) continue;
        out += entry(name);
        out += entry(name + "(");
    }
    for (char16_t symbol : kSymbols) out += entry(std::string(1, static_cast<char>(symbol)));
    for (std::string_view p : kPunctuation) out += entry(p);
    return out;
}

std::string archiveDictionary() {
    std::string out = "# The skin archive's magic, version and file names.\n";
    out += entry("GDvf");
    out += entry(std::string("\x01\x00\x00\x00", 4));
    out += entry(std::string("\xff\xff", 2));  // the count of a file node
    out += entry("vga");
    for (const vellmark::SkinImageInfo& info : vellmark::kSkinImages) {
        out += entry(std::string(info.name) + ".bmp");
        out += entry(std::string(info.name) + ".png");
    }
    return out;
}

bool write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-dictionaries FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!write(folder + "/calculate_fuzz.dict", calculateDictionary()) ||
        !write(folder + "/archive_fuzz.dict", archiveDictionary())) {
        std::fprintf(stderr, "fuzz-dictionaries: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
