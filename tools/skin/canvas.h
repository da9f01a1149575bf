#pragma once
// An anti-aliased RGBA drawing canvas for making skin images. Shapes are drawn
// by their distance fields; the finished picture is flattened onto the colour
// it will be seen on, with untouched pixels turned to magenta (transparent).
#include <cstdint>
#include <string>

#include "tools/skin/freetype_text.h"
#include "tools/skin/image_writer.h"

namespace vellmark::tools {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

Rgb mix(Rgb a, Rgb b, double t);

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Source-over blending of one pixel with coverage `alpha` (0..1).
    void blend(int x, int y, Rgb c, double alpha);

    void fillRect(double left, double top, double right, double bottom, Rgb c, double alpha = 1);
    void fillRoundRect(double left, double top, double right, double bottom, double radius, Rgb c,
                       double alpha = 1);
    // A vertical gradient from `top` colour to `bottom` colour.
    void fillRoundRectGradient(double left, double top, double right, double bottom, double radius,
                               Rgb topColor, Rgb bottomColor);
    void strokeRoundRect(double left, double top, double right, double bottom, double radius,
                         double width, Rgb c, double alpha = 1);
    void fillCircle(double cx, double cy, double r, Rgb c, double alpha = 1);
    void strokeCircle(double cx, double cy, double r, double width, Rgb c, double alpha = 1);
    // A line with round ends.
    void line(double x0, double y0, double x1, double y1, double width, Rgb c, double alpha = 1);

    // Draws text with its baseline at `baseline`, starting at pen position x;
    // returns the pen position after it.
    int text(const FontFace& face, const std::u32string& s, int x, int baseline, Rgb c);

    // The picture over `background`; pixels less covered than `threshold`
    // become magenta.
    RgbImage flatten(Rgb background, double threshold = 0.08) const;
    // Copies another canvas in at (x, y).
    void draw(const Canvas& other, int x, int y);
    // The picture with its coverage as alpha: RGBA bytes, not premultiplied.
    std::vector<std::uint8_t> rgba() const;

  private:
    template <class Distance>
    void fillByDistance(double left, double top, double right, double bottom, Distance distance,
                        Rgb c, double alpha);

    int width_;
    int height_;
    // Premultiplied colour (0..255) and coverage (0..1) per pixel.
    std::vector<double> r_, g_, b_, a_;
};

}  // namespace vellmark::tools
