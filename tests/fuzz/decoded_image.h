#pragma once
// What the image decoders promise for any bytes: a decoded image is neither
// empty nor larger than kMaxImageSide on a side, and a refused one is empty.
#include "platform/core/skin/image.h"

inline void checkDecodedImage(bool decoded, const vellmark::Surface& image) {
    const bool bounded =
        image.width() <= vellmark::kMaxImageSide && image.height() <= vellmark::kMaxImageSide;
    if (decoded ? image.isEmpty() || !bounded : !image.isEmpty()) __builtin_trap();
}
