// A small demonstration application on the shell until the calculator screen
// exists: a keypad of boxes that light up under the pen, a moving marker, a
// line following the pen, and Escape to quit.
#pragma once

#include "app/shell/app_frame.h"

namespace vellmark {

class DemoApp : public AppFrame {
  public:
    using AppFrame::AppFrame;

    int displayReady(Display& display, std::uintptr_t instance) override { return 0; }
    int startUp(Display& display, std::uintptr_t instance) override;
    int drawFrame(Surface& backBuffer, unsigned frameFlags) override;
    void keyPressed(int key, const KeyList& keyList) override;
    void penPressed(int x, int y) override;
    void penMoved(int x, int y) override;
    void penReleased(int x, int y) override;

  private:
    Rect keyRect(int index) const;

    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    int frame_ = 0;
    bool penDown_ = false;
    Point pressedAt_;
    Point penAt_;
    int lastKey_ = 0;
};

}  // namespace vellmark
