#pragma once
// The angle mode of a calculation: how the circular functions read their
// arguments and how the inverse circular functions give their results.
//
// The mode travels with the calculation (CalcContext::angleMode). The
// calculation entry installs it for the calculation's duration on the thread
// that runs it, as it does the work budget, and the engine reads it with
// CurrentAngleMode() wherever a rule depends on it. Calculations on different
// threads each see their own mode.

namespace vellmark {

inline constexpr int kAngleRadians = 0;
inline constexpr int kAngleDegrees = 1;
inline constexpr int kAngleGrads = 2;

// The angle mode of the calculation running on this thread; radians outside
// every AngleModeScope.
int CurrentAngleMode();

// Installs `mode` for the current thread for its lifetime. Scopes nest: the
// inner one replaces the outer until it ends.
class AngleModeScope {
  public:
    explicit AngleModeScope(int mode);
    ~AngleModeScope();
    AngleModeScope(const AngleModeScope&) = delete;
    AngleModeScope& operator=(const AngleModeScope&) = delete;

  private:
    int saved_;
};

}  // namespace vellmark
