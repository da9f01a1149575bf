#pragma once
// The input line's edits, undone one at a time. After every edit the line is
// noted: when its text changed, the text and caret as they were before become
// one step back; a caret move alone is no step. The steps kept are bounded by
// their count and their characters together; the oldest go first.
#include <cstddef>
#include <deque>
#include <string>

#include "app/calculator/widgets.h"

namespace vellmark {

inline constexpr std::size_t kMaxUndoSteps = 100;
inline constexpr std::size_t kMaxUndoCharacters = 64 * 1024;

class UndoHistory {
  public:
    // Forgets every step and starts from the line as it is.
    void reset(const TextBox& line);
    // Called after every edit of the line.
    void note(const TextBox& line);
    // Puts the line back as it was before its last change; false when there
    // is no step left.
    bool undo(TextBox& line);

    std::size_t steps() const { return steps_.size(); }

  private:
    struct State {
        std::u16string text;
        int caret = 0;
    };
    void dropOldest();

    std::deque<State> steps_;
    std::size_t characters_ = 0;  // of the steps kept
    State current_;
};

}  // namespace vellmark
