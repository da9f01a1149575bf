// libFuzzer harness for the headless script reader: any text must read as a
// script or be refused with a message naming a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/gfx/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vellmark::HeadlessScript script;
    std::string error;
    const bool read = vellmark::parseHeadlessScript(
        std::string_view(reinterpret_cast<const char*>(data), size), script, error);
    if (!read && error.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
}
