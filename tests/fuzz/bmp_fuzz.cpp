// libFuzzer harness for the BMP decoder: any bytes must decode to an image of
// a bounded size or be refused, without reading outside them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/skin/image.h"
#include "tests/fuzz/decoded_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vellmark::Surface image;
    checkDecodedImage(vellmark::decodeBmp(std::vector<std::uint8_t>(data, data + size), image),
                      image);
    return 0;
}
