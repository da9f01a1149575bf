/*
 * Keeps named values in two parallel vectors, where one index must mean the same entry in both, so
 * every insertion and removal touches both.
 */
#include "engine/eval/calc_context.h"

namespace vellmark {

int VariableStore::indexOf(const std::u16string& name) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into the values vector, so an assign that appends or an erase can leave it
// dangling.
const ExprNode* VariableStore::find(const std::u16string& name) const {
    int index = indexOf(name);
    return index < 0 ? nullptr : &values[static_cast<std::size_t>(index)];
}

void VariableStore::assign(const std::u16string& name, const ExprNode& value) {
    int index = indexOf(name);
    if (index >= 0) {
        values[static_cast<std::size_t>(index)] = value;
        return;
    }
    names.push_back(name);
    values.push_back(value);
}

void VariableStore::erase(const std::u16string& name) {
    int index = indexOf(name);
    if (index < 0) return;
    names.erase(names.begin() + index);
    values.erase(values.begin() + index);
}

}  // namespace vellmark
