// The window system services the application shell needs: the screen, the one
// main window, its events, single instance and the start-up message box.
#pragma once

#include <string>

#include "platform/core/gfx/input.h"

namespace vellmark {

struct ScreenMetrics {
    int width = 0;
    int height = 0;
    // The top of the work area: the height of a task bar above it.
    int workAreaTop = 0;
};

// What a start found of a copy already running.
enum class RunningInstance {
    None,         // no other copy: this one runs
    Raised,       // another copy runs and was asked to come to the front
    Unreachable,  // another copy runs but did not answer
};

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    virtual ScreenMetrics screen() const = 0;

    // Single instance: when a program with this class name and title already
    // runs, brings its window to the front (Raised) or says that it could not
    // (Unreachable). Otherwise makes this process the one later starts will
    // find, and returns None.
    virtual RunningInstance raiseExistingInstance(const std::u16string& className,
                                                  const std::u16string& title) = 0;

    virtual bool registerClass(const std::u16string& className, int iconId, bool doubleTaps) = 0;
    // Creates the visible main window.
    virtual bool createWindow(const std::u16string& title) = 0;
    virtual bool hasWindow() const = 0;
    virtual void resizeWindow(int width, int height) = 0;
    virtual void showWindow() = 0;
    virtual void minimizeWindow() = 0;
    // Keeps the window in front of the others.
    virtual void bringToFront() = 0;
    virtual void destroyWindow() = 0;

    // The shell around the window: task bar and buttons, and the soft input
    // panel. Desktop systems have none and may ignore these.
    virtual void setShellVisible(bool visible) = 0;
    virtual void lowerInputPanel() = 0;

    // Takes the next waiting event without blocking; false when none waits.
    virtual bool pollEvent(Event& event) = 0;
    // Waits up to timeoutMs for an event to arrive.
    virtual void waitForEvent(int timeoutMs) = 0;
    // Queues an event for the window (the shell's minimize request, quit).
    virtual void postEvent(const Event& event) = 0;

    // A message box with a stop icon, in front of everything.
    virtual void showError(const std::u16string& caption, const std::u16string& text) = 0;
};

}  // namespace vellmark
