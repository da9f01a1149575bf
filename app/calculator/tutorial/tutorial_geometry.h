#pragma once
// Where the tutorial writes on each class of screen, full screen and in a
// window: one row per screen, looked up like the screen's own geometry. The
// text starts 15·s from the left and wraps 12·s before the right edge.
#include "app/calculator/screen_geometry.h"

namespace vellmark {

struct TutorialGeometry {
    ScreenClass screenClass;
    bool windowed = false;
    int textTop = 0;  // the texts' first line, before a step's own drop
    // The "2nd" key's frame starts this much lower.
    int secondKeyDrop = 0;
    // The small landscape screen takes the texts without blank lines.
    bool compactTexts = false;
};

inline constexpr int kTutorialTextLeft = 15;     // times s
inline constexpr int kTutorialRightMargin = 12;  // times s
// The "click here" line's frame stands this far (times s) around it.
inline constexpr int kClickHereMargin = 4;

const TutorialGeometry& tutorialGeometry(ScreenClass screenClass, bool windowed);

}  // namespace vellmark
