// The display: a back buffer the application draws each frame into, shown in
// the window (windowed) or on the whole screen (full-screen).
#pragma once

#include "platform/core/gfx/geometry.h"
#include "platform/core/gfx/kit.h"
#include "platform/core/gfx/surface.h"

namespace vellmark {

// Capability bit: the display paces frames to its vertical blank.
inline constexpr unsigned kDisplaySyncsToBlank = 0x10;

class Display {
  public:
    virtual ~Display() = default;

    // Opens a window-sized off-screen back buffer of width × height.
    virtual KitResult openWindowed(int width, int height) = 0;
    // Opens the display on the whole screen with the given flags.
    virtual KitResult openFullScreen(unsigned flags, int width, int height) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // The surface to draw into; null while the display is closed.
    virtual Surface* backBuffer() = 0;

    // Windowed mode: copies the whole back buffer into the window.
    virtual void present() = 0;
    // Full-screen mode: shows the back buffer.
    virtual KitResult flip() = 0;

    virtual void suspend() = 0;
    virtual void resume() = 0;

    // Orientation mode (0 leaves it as is).
    virtual KitResult setMode(unsigned mode) = 0;
    virtual unsigned capabilities() const = 0;

    // Whether the display was lost (full-screen); restore re-creates it.
    virtual bool isLost() const = 0;
    virtual KitResult restore() = 0;

    // Maps a stylus point from screen orientation to display orientation.
    virtual Point rotatePoint(Point p) const = 0;
};

}  // namespace vellmark
