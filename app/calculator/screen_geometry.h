#pragma once
// The classes of screen the calculator knows, and where its controls sit on
// each of them, on the full screen and in a window: one row of lengths per
// screen, looked up rather than worked out from conditions.
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "platform/core/gfx/geometry.h"
#include "platform/core/skin/skin_files.h"

namespace vellmark {

// hires selects the image set and doubles most offsets; landscape selects the
// keypad's shape and labels.
struct ScreenClass {
    bool hires = false;
    bool landscape = false;

    friend bool operator==(const ScreenClass&, const ScreenClass&) = default;
};

inline constexpr ScreenClass kQvgaPortrait{.hires = false, .landscape = false};
inline constexpr ScreenClass kVgaPortrait{.hires = true, .landscape = false};
inline constexpr ScreenClass kQvgaLandscape{.hires = false, .landscape = true};
inline constexpr ScreenClass kVgaLandscape{.hires = true, .landscape = true};
inline constexpr ScreenClass kScreenClasses[] = {kQvgaPortrait, kVgaPortrait, kQvgaLandscape,
                                                 kVgaLandscape};

// Tables of rows with a screenClass and a windowed field: every screen class
// has exactly one row for the full screen and one for a window.
template <class Row, std::size_t N>
constexpr bool hasOneRowPerScreen(const Row (&rows)[N]) {
    for (ScreenClass c : kScreenClasses) {
        for (bool windowed : {false, true}) {
            int count = 0;
            for (const Row& row : rows)
                if (row.screenClass == c && row.windowed == windowed) ++count;
            if (count != 1) return false;
        }
    }
    return true;
}

// The row of such a table for a screen.
template <class Row, std::size_t N>
const Row& rowForScreen(const Row (&rows)[N], ScreenClass screenClass, bool windowed) {
    return *std::find_if(std::begin(rows), std::end(rows), [&](const Row& row) {
        return row.screenClass == screenClass && row.windowed == windowed;
    });
}

// The class of a display of `width` × `height`, whose height may already lack
// the task bar: 480 × 640 is hires portrait, 640 × 480 hires landscape,
// 320 × 240 landscape, and every other size is the 240 × 320 family.
ScreenClass screenClassOf(int width, int height, int taskBar);

struct KeypadGeometry {
    int columns = 4;  // 4 × 5 keys in portrait, 5 × 4 in landscape
    Point origin;     // key 0's top left corner
    int keyCut = 0;   // pixels cut from each side of a key frame
    // Rows overlap by 1 + this; the column pitch is always the key width less 6.
    int rowOverlap = 0;
    int labelLift = 0;  // key labels stand this far above centred
};

struct HeaderGeometry {
    int top = 0;
    int inputOverlap = 0;  // the input line starts this far above the header's bottom
    int answerDrop = 0;    // the answer label's extra drop below 16·s
};

struct SlotRowGeometry {
    int count = 4;        // memory slots shown
    int left = 0;         // slot 0's x; the slots follow at the key column pitch
    int touchDrop = 0;    // a slot's touch area lies this far below the slot
    int touchHeight = 0;  // and is this high
};

struct SideGeometry {
    int cutTop = 0;  // rows cut from the top and the bottom of the side images
    int cutBottom = 0;
    // In a window the side images end this far below the about button's top.
    int endBelowAbout = 0;
};

struct ScreenGeometry {
    ScreenClass screenClass;
    bool windowed = false;
    int scale = 1;  // s: 2 when hires, else 1
    SkinSet imageSet = SkinSet::Qvga;
    KeypadGeometry keypad;
    HeaderGeometry header;
    SlotRowGeometry slots;
    SideGeometry sides;
};

const ScreenGeometry& screenGeometry(ScreenClass screenClass, bool windowed);

}  // namespace vellmark
