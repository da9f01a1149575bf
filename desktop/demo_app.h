// A small demonstration application on the shell until the calculator screen
// exists: a keypad whose keys light up under the pen, a moving marker, a line
// following the pen, and Escape to quit. With the skin archive beside the
// program, the keys use its button image and the fonts label them.
#pragma once

#include "app/shell/app_frame.h"
#include "app/text/text_font.h"
#include "platform/core/skin/archive.h"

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
    void loadSkin();
    void drawKey(Surface& b, int index, bool pressed);

    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    int frame_ = 0;
    bool penDown_ = false;
    Point pressedAt_;
    Point penAt_;
    int lastKey_ = 0;

    SkinArchive skin_;
    Surface button_;
    int buttonFrames_ = 1;
    TextFont blueFont_;
    TextFont font_;
};

}  // namespace vellmark
