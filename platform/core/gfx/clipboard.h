// The system clipboard, holding Unicode text.
#pragma once

#include <string>

namespace vellmark {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual bool setText(const std::u16string& text) = 0;
    // False when the clipboard holds no text.
    virtual bool getText(std::u16string& text) = 0;
};

}  // namespace vellmark
