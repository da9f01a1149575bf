/*
 * Keeps the line's present state in current_ and the earlier ones in steps_, newest at the back;
 * note() pushes there and undo() pops.
 */
#include "app/calculator/undo_history.h"

namespace vellmark {

void UndoHistory::reset(const TextBox& line) {
    steps_.clear();
    characters_ = 0;
    current_ = State{line.text, line.caret};
}

void UndoHistory::note(const TextBox& line) {
    if (line.text == current_.text) {
        current_.caret = line.caret;  // the caret to come back to
        return;
    }
    // Counted before the move takes the text away.
    characters_ += current_.text.size();
    steps_.push_back(std::move(current_));
    current_ = State{line.text, line.caret};
    // A single text over the character limit is dropped too, leaving no step.
    while (!steps_.empty() && (steps_.size() > kMaxUndoSteps || characters_ > kMaxUndoCharacters))
        dropOldest();
}

bool UndoHistory::undo(TextBox& line) {
    if (steps_.empty() || line.readOnly) return false;
    // The restored state becomes current_, so noting the line after an undo adds no step.
    current_ = std::move(steps_.back());
    steps_.pop_back();
    characters_ -= current_.text.size();
    // setText puts the caret at the end, so the saved caret must follow it.
    line.setText(current_.text);
    line.setCaret(current_.caret);
    return true;
}

void UndoHistory::dropOldest() {
    characters_ -= steps_.front().text.size();
    steps_.pop_front();
}

}  // namespace vellmark
