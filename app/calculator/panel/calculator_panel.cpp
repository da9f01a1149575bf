// The calculator's side of the symbolic panel: what the bar and the page are
// laid out against, and where their taps and drawing go.
#include "app/calculator/calculator_app.h"
#include "app/calculator/panel/panel_painter.h"

namespace vellmark {

SymbolicBar CalculatorApp::symbolicBar() const {
    std::optional<std::u16string_view> prompt;
    if (panel_.promptOpen())
        prompt = widgets_.input.text.empty() ? kEnterLimitCaption : kSolveCaption;
    return layOutSymbolicBar(widgets_.header.rect(), width_, skin_.font.font(), prompt);
}

// The page starts below the header, or below the bar where the bar reaches
// lower (our header picture is less than three font heights high).
PageMetrics CalculatorApp::pageMetrics() const {
    PageMetrics m;
    m.font = &skin_.font.font();
    m.scale = geometry().scale;
    m.width = width_;
    m.height = height_;
    m.leftMargin = skin_.leftSide.width();
    m.barBottom = symbolicBar().rect.bottom;
    m.top = std::max(widgets_.header.rect().bottom, m.barBottom);
    const Surface* signs[] = {&skin_.limit, &skin_.derivative, &skin_.integral};
    for (std::size_t i = 0; i < m.signs.size(); ++i)
        m.signs[i] = PictureSize{signs[i]->width(), signs[i]->height()};
    m.dx = PictureSize{skin_.dx.width(), skin_.dx.height()};
    return m;
}

// With the prompt open the whole bar solves the limit; otherwise each button
// opens its page or closes the one shown.
bool CalculatorApp::tapBar(int x, int y) {
    const SymbolicBar bar = symbolicBar();
    const BarButton* button = bar.buttonAt(Point{x, y});
    if (!button) return false;
    const PageMetrics m = pageMetrics();
    if (panel_.promptOpen())
        panel_.solveLimit(context_.result, context_.angleMode, widgets_.input, m);
    else
        panel_.tapButton(button->operation, context_.result, context_.angleMode, widgets_.input, m);
    afterEdit();
    return true;
}

bool CalculatorApp::tapPage(int x, int y) {
    return panel_.tapPage(Point{x, y}, pageMetrics());
}

void CalculatorApp::drawSymbolicBar(Surface& b) const {
    vellmark::drawSymbolicBar(b, symbolicBar(), skin_.font.font(), panel_.page());
}

void CalculatorApp::drawResultPage(Surface& b) const {
    const PanelPictures pictures{{&skin_.limit, &skin_.derivative, &skin_.integral}, &skin_.dx};
    vellmark::drawResultPage(b, panel_, pictures, pageMetrics());
}

}  // namespace vellmark
