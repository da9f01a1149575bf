#include "app/calculator/calculator_app.h"

#include <algorithm>
#include <cmath>

#include "app/calculator/keyboard.h"
#include "app/settings/settings_key.h"
#include "engine/lang/calculate.h"
#include "platform/core/skin/image.h"
#include "present/text/answer_text.h"
#include "present/text/input_text.h"
#include "present/text/number_text.h"

namespace vellmark {
namespace {

constexpr Color kBackground{231, 231, 231};
constexpr Color kInk{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
constexpr Color kFrameGrey{160, 160, 160};
constexpr Color kArrowColor{32, 64, 160};

constexpr int kAnswerPrecision = 10;

constexpr std::u16string_view kAboutText =
    u"vellmark\n\na touch calculator with a\ncomputer algebra engine\n\nmade by the vellmark "
    u"authors,\nbuilt from our own code\nand pictures";
constexpr std::u16string_view kVersion = u"v1.0";
constexpr std::u16string_view kAngleLabels[3] = {u"rad", u"deg", u"grad"};

std::u16string numberText(double re, double im, int precision, int mode, bool fractions) {
    std::u16string text;
    ComplexText(text, re, im, precision, false, mode, fractions);
    return text;
}

void centreLine(TextFont& font, std::u16string_view text, const Rect& r, int top) {
    font.drawLine(text, r.left + (r.width() - font.stringWidth(text)) / 2, top);
}

}  // namespace

CalculatorApp::CalculatorApp(const AppConfig& config, Platform& platform, CalculatorFiles files)
    : AppFrame(config, platform), files_(std::move(files)) {
    if (files_.settings.empty()) files_.settings = settingsFilePath();
}

CalculatorApp::~CalculatorApp() {
    if (started_) saveSettings(currentSettings(), landscape_, files_.settings);
}

std::uint64_t CalculatorApp::now() {
    return platform().clock().nowMs();
}

// ---------------------------------------------------------------- start-up

int CalculatorApp::startUp(Display& display, std::uintptr_t) {
    Surface* back = display.backBuffer();
    if (!back) return kAppFailed;
    if (!skin_.isOpen()) skin_.open(files_.skinArchive);  // a missing skin leaves the screen bare
    if (!started_) {
        decideScreenClass(back->width(), back->height());
        CalculatorSettings settings = currentSettings();
        loadSettings(settings, landscape_, files_.settings);
        applySettings(settings);
        started_ = true;
    } else {
        width_ = back->width();
        height_ = back->height();
    }
    secondMode_ = false;
    loadSkin();
    layOut();
    updateAnswer();
    return 0;
}

void CalculatorApp::decideScreenClass(int width, int height) {
    width_ = width;
    height_ = height;
    int taskBar = platform().windows().screen().workAreaTop;
    auto is = [&](int w, int h) { return width == w && (height == h || height == h - taskBar); };
    hires_ = is(480, 640) || is(640, 480);
    landscape_ = is(640, 480) || is(320, 240);
    s_ = hires_ ? 2 : 1;
    slotCount_ = landscape_ ? 5 : 4;
}

void CalculatorApp::loadSkin() {
    SkinSet set = hires_ ? SkinSet::Vga : SkinSet::Qvga;
    auto load = [&](std::string_view name, Surface& image) {
        image = Surface();
        loadSurface(skin_, skinImagePath(name, set), image);
    };
    load("header", header_);
    load("textbox", textbox_);
    load("lock", lock_);
    load("left-side", leftSide_);
    load("right-side", rightSide_);
    load("coolblue", slotFrame_);
    load("about-button", aboutImage_);
    load("clear-button", clearImage_);
    load("closebutton", closeImage_);
    load("help", help_);
    load("button2", button_);
    buttonFrames_ = hires_ ? 2 : 3;
    keyCut_ = config().windowed ? (hires_ ? 4 : 2) : 0;
    loadSkinFont(blueFont_, skin_, set, SkinFontKind::Blue);
    loadSkinFont(font_, skin_, set, SkinFontKind::Normal);
}

void CalculatorApp::applySettings(const CalculatorSettings& settings) {
    showFractions_ = settings.showFractions;
    showTutorialFlag_ = settings.showTutorial;
    for (int i = 0; i < kMaxMemorySlots; ++i) {
        MemorySlot& slot = slots_[static_cast<std::size_t>(i)];
        slot.occupied = settings.slots[static_cast<std::size_t>(i)].occupied;
        slot.re = settings.slots[static_cast<std::size_t>(i)].re;
        slot.im = settings.slots[static_cast<std::size_t>(i)].im;
    }
    // All slots follow the first one's stored lock.
    setLocked(settings.lockAnswers);
    context_.angleMode = settings.angleMode;
    input_.setText(settings.input);
}

CalculatorSettings CalculatorApp::currentSettings() const {
    CalculatorSettings settings;
    settings.showFractions = showFractions_;
    settings.lockAnswers = slots_[0].locked;
    settings.showTutorial = showTutorialFlag_;
    for (int i = 0; i < kMaxMemorySlots; ++i) {
        const MemorySlot& slot = slots_[static_cast<std::size_t>(i)];
        settings.slots[static_cast<std::size_t>(i)] = StoredSlot{slot.occupied, slot.re, slot.im};
    }
    settings.angleMode = context_.angleMode;
    settings.input = input_.text;
    return settings;
}

// ------------------------------------------------------------------ layout

void CalculatorApp::layOut() {
    const int s = s_;
    const bool windowed = config().windowed;
    headerWidget_.x = 0;
    headerWidget_.y = windowed ? -s : 10 * s;
    headerWidget_.width = header_.width();
    headerWidget_.height = header_.height();

    input_.x = 0;
    input_.y = headerWidget_.y + headerWidget_.height - (windowed ? 3 * s : 2 * s);
    input_.width = landscape_ ? width_ : textbox_.width();
    input_.height = textbox_.height();

    layOutKeypad();

    // The slot row sits on the input line's lower edge, in the key columns.
    const int slotX0 = 15 + 3 * (s - 1) + (landscape_ ? 12 * s : 0);
    const int touchDrop = 3 * s - (windowed && !hires_ ? 1 : 0);
    for (int i = 0; i < kMaxMemorySlots; ++i) {
        MemorySlot& slot = slots_[static_cast<std::size_t>(i)];
        slot.x = slotX0 + i * keyPitchX_;
        slot.y = input_.y + input_.height - 6 * s;
        slot.width = slotFrame_.width();
        slot.height = slotFrame_.height();
        slot.visible = i < slotCount_;
        slot.touch =
            Rect::fromSize(slot.x, slot.y + touchDrop, slotFrame_.width(), hires_ ? 40 : 24);
    }

    aboutButton_.width = aboutImage_.width();
    aboutButton_.height = aboutImage_.height();
    aboutButton_.x = 0;
    aboutButton_.y = height_ - aboutButton_.height;
    clearButton_.width = clearImage_.width();
    clearButton_.height = clearImage_.height();
    clearButton_.x = width_ - clearButton_.width;
    clearButton_.y = height_ - clearButton_.height;
    helpButton_.width = help_.width();
    helpButton_.height = help_.height();
    helpButton_.x = width_ - closeImage_.width() - 1;
    helpButton_.y = 1;
    // The about screen shows the close button beside the right side panel,
    // level with its text; it answers where it is drawn.
    closeButton_.width = closeImage_.width();
    closeButton_.height = closeImage_.height();
    closeButton_.x = width_ - help_.width() - rightSide_.width();
    closeButton_.y = keys_[0].y + 6 * s;

    // Side panels beside the keypad, cut to the space between header and buttons.
    const int sideY = keypadY_ - 13 * s;
    sideCutTop_ = windowed ? 4 * s : 0;
    sideCutBottom_ = landscape_ ? (hires_ ? 136 : 69) : 0;
    leftWidget_.x = 0;
    rightWidget_.x = width_ - rightSide_.width();
    leftWidget_.y = rightWidget_.y = sideY + sideCutTop_;
    auto sideHeight = [&](const Surface& image) {
        int h = image.height() - sideCutTop_ - sideCutBottom_;
        if (windowed) h = std::min(h, aboutButton_.y + (hires_ ? 4 : 1) - (sideY + sideCutTop_));
        return std::max(h, 0);
    };
    leftWidget_.width = leftSide_.width();
    leftWidget_.height = sideHeight(leftSide_);
    rightWidget_.width = rightSide_.width();
    rightWidget_.height = sideHeight(rightSide_);
    fitVisibleRun();
}

void CalculatorApp::layOutKeypad() {
    const bool windowed = config().windowed;
    const int columns = landscape_ ? 5 : 4;
    const int frameWidth = buttonFrames_ > 0 ? button_.width() / buttonFrames_ : 0;
    const int keyWidth = std::max(frameWidth - 2 * keyCut_, 0);
    const int keyHeight = button_.height();
    keyPitchX_ = keyWidth - 6;
    keyPitchY_ = keyHeight - 1 - (windowed && landscape_ ? (hires_ ? 4 : 2) : 0);
    keypadX_ = landscape_ ? (hires_ ? 33 : 23) : 10;
    int y0 = landscape_ ? 95 + (hires_ ? 2 : 3) : 102 - (hires_ ? 0 : 2);
    if (windowed) y0 -= 18;
    keypadY_ = hires_ ? 2 * y0 : y0;
    for (int k = 0; k < kKeyCount; ++k) {
        Widget& key = keys_[static_cast<std::size_t>(k)];
        key.x = keypadX_ + (k % columns) * keyPitchX_;
        key.y = keypadY_ + (k / columns) * keyPitchY_;
        key.width = keyWidth;
        key.height = keyHeight;
    }
    relabelKeys();
}

void CalculatorApp::relabelKeys() {
    for (int k = 0; k < kKeyCount; ++k) {
        const KeyFace& face = keyFace(k, landscape_, secondMode_);
        Widget& key = keys_[static_cast<std::size_t>(k)];
        key.label = face.label;
        key.visible = face.role != KeyRole::Hidden;
    }
}

void CalculatorApp::activated() {
    if (!started_ || !config().windowed || !display()) return;
    ScreenMetrics screen = platform().windows().screen();
    int w = screen.width, h = screen.height - screen.workAreaTop;
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    landscape_ = h < w;
    slotCount_ = landscape_ ? 5 : 4;
    input_.caret = 0;
    display()->openWindowed(w, h);
    platform().windows().resizeWindow(w, h);
    layOut();
}

Rect CalculatorApp::headerRect() const {
    return headerWidget_.rect();
}

// ------------------------------------------------------------- pen handling

void CalculatorApp::penPressed(int x, int y) {
    penDown_ = true;
    penAt_ = Point{x, y};
    if (aboutShown_) {
        if (closeButton_.contains(x, y)) {
            askQuit();
            return;
        }
        if (config().windowed) {
            aboutShown_ = false;
            return;
        }
    }
    if (keys_[kSecondKey].pressAt(x, y)) {
        tapKey(kSecondKey);
        return;
    }
    if (tapSlots(x, y)) return;
    if (tapHeader(x, y)) return;
    if (aboutButton_.contains(x, y)) {
        aboutShown_ = !aboutShown_;
        return;
    }
    if (aboutShown_) return;
    if (tapKeys(x, y)) return;
    if (tapInputLine(x, y)) return;
    if (clearButton_.contains(x, y)) clearAll();
}

void CalculatorApp::penReleased(int x, int y) {
    penDown_ = false;
    penAt_ = Point{x, y};
    for (Widget& key : keys_) key.releaseAt(x, y);
}

void CalculatorApp::penMoved(int x, int y) {
    penAt_ = Point{x, y};
}

bool CalculatorApp::tapKeys(int x, int y) {
    for (int k = 0; k < kKeyCount; ++k) {
        if (keys_[static_cast<std::size_t>(k)].pressAt(x, y)) {
            tapKey(k);
            return true;
        }
    }
    return false;
}

void CalculatorApp::tapKey(int index) {
    const KeyFace& face = keyFace(index, landscape_, secondMode_);
    switch (face.role) {
        case KeyRole::Second:
            secondMode_ = !secondMode_;
            relabelKeys();
            return;
        case KeyRole::Backspace:
            input_.backspace();
            break;
        case KeyRole::Insert:
            input_.insert(face.text);
            break;
        case KeyRole::Hidden:
            return;
    }
    afterEdit();
    updateAnswer();
    secondMode_ = false;
    relabelKeys();
}

bool CalculatorApp::tapSlots(int x, int y) {
    if (secondMode_) {
        // The settings row: angle modes, the answer-mode toggle, nothing on slot 5.
        for (int i = 0; i < slotCount_; ++i) {
            if (!slots_[static_cast<std::size_t>(i)].touch.contains(x, y)) continue;
            if (i < 3) {
                context_.angleMode = i;
            } else if (i == 3) {
                showFractions_ = !showFractions_;
            } else {
                return true;
            }
            updateAnswer();
            return true;
        }
        return false;
    }
    for (int i = 0; i < slotCount_; ++i) {
        MemorySlot& slot = slots_[static_cast<std::size_t>(i)];
        if (slot.occupied && slot.hit(x, y)) {
            useSlot(slot);
            return true;
        }
    }
    return false;
}

bool CalculatorApp::tapHeader(int x, int y) {
    if (symbolicInput_ || !headerRect().contains(x, y)) return false;
    if (x < headerWidget_.x + 60 * s_)
        setLocked(!slots_[0].locked);
    else
        storeAnswer();
    return true;
}

bool CalculatorApp::tapInputLine(int x, int y) {
    if (!input_.contains(x, y)) return false;
    fitVisibleRun();
    std::u16string_view run = std::u16string_view(input_.text)
                                  .substr(static_cast<std::size_t>(
                                      std::min<int>(input_.firstVisible, input_.text.size())));
    LayoutBox box{inputTextLeft(), inputTextTop(), input_.x + input_.width,
                  input_.y + input_.height};
    auto index =
        font_.layout(run, box).empty() ? std::nullopt : font_.indexAt(run, box, Point{x, y});
    if (index)
        input_.setCaret(input_.firstVisible + static_cast<int>(*index));
    else
        input_.caretToEnd();
    afterEdit();
    return true;
}

void CalculatorApp::clearAll() {
    input_.clear();
    input_.prefix.clear();
    answerText_.clear();
    answerRe_ = answerIm_ = 0;
    symbolicInput_ = false;
    afterEdit();
}

// ------------------------------------------------------ answer and slots

void CalculatorApp::updateAnswer() {
    answerRe_ = answerIm_ = 0;
    answerText_.clear();
    if (!Calculate(context_, input_.text)) return;
    AnswerLine answer = AnswerForResult(context_, showFractions_);
    symbolicInput_ = answer.symbolic;
    if (answer.symbolic) return;
    answerText_ = answer.text;
    answerRe_ = answer.re;
    answerIm_ = answer.im;
    if (answer.text == u"error") return;
    // Too wide for the header: fewer digits, then scientific notation.
    const bool scientificSmall = answer.im == 0 && std::fabs(answer.re) < 0.001;
    const int room = width_ - (headerWidget_.x + 72 * s_);
    if (scientificSmall || !blueFont_.isLoaded()) return;
    if (blueFont_.stringWidth(answerText_) > room)
        answerText_ = numberText(answerRe_, answerIm_, 3, kFormatAutomatic, showFractions_);
    if (blueFont_.stringWidth(answerText_) > room)
        answerText_ = numberText(answerRe_, answerIm_, 4, kFormatScientific, false);
}

void CalculatorApp::storeAnswer() {
    if (answerText_.empty()) return;
    MemorySlot* target = &slots_[static_cast<std::size_t>(slotCount_ - 1)];
    for (int i = 0; i < slotCount_; ++i) {
        if (!slots_[static_cast<std::size_t>(i)].occupied) {
            target = &slots_[static_cast<std::size_t>(i)];
            break;
        }
    }
    target->occupied = true;
    target->re = answerRe_;
    target->im = answerIm_;
    // Ready for the next calculation.
    input_.clear();
    answerText_.clear();
    afterEdit();
}

void CalculatorApp::useSlot(MemorySlot& slot) {
    if (!slot.locked) slot.occupied = false;
    input_.insert(u"(" +
                  numberText(slot.re, slot.im, kAnswerPrecision, kFormatAutomatic, showFractions_) +
                  u")");
    afterEdit();
    updateAnswer();
}

void CalculatorApp::setLocked(bool locked) {
    for (MemorySlot& slot : slots_) slot.locked = locked;
}

std::u16string CalculatorApp::settingsLabel(int i) const {
    if (i >= 0 && i < 3) return std::u16string(kAngleLabels[i]);
    if (i == 3) return showFractions_ ? u"5/4" : u"1.25";
    return {};
}

std::u16string CalculatorApp::slotText(double re, double im, bool fractions) {
    const double modulus = std::hypot(re, im);
    // With both parts only the real one fits.
    if (re != 0 && im != 0) im = 0;
    const bool imaginary = re == 0 && im != 0;
    if (modulus > 99999) return numberText(re, im, imaginary ? 1 : 2, kFormatScientific, fractions);
    if (modulus > 99) {
        re = std::trunc(re);
        im = std::trunc(im);
    }
    return numberText(re, im, imaginary ? 2 : 3, kFormatAutomatic, fractions);
}

// ----------------------------------------------------------------- keyboard

void CalculatorApp::keyPressed(int key, const KeyList& keyList) {
    if (input_.visible) editWithKey(key, keyList);
    updateAnswer();
}

void CalculatorApp::editWithKey(int key, const KeyList& keyList) {
    KeyModifiers modifiers;
    if (InputService* in = input()) {
        modifiers.shift = in->isKeyDown(keys::kShift);
        modifiers.control = in->isKeyDown(keys::kControl);
        modifiers.numLock = in->isToggled(keys::kNumLock);
    }
    KeyboardAction action = keyboardAction(key, keyList, modifiers);
    switch (action.kind) {
        case KeyboardAction::None:
            return;
        case KeyboardAction::Insert:
            input_.insert(action.text);
            break;
        case KeyboardAction::CaretLeft:
            input_.caretLeft();
            break;
        case KeyboardAction::CaretRight:
            input_.caretRight();
            break;
        case KeyboardAction::Backspace:
            input_.backspace();
            break;
        case KeyboardAction::Delete:
            input_.deleteForward();
            break;
        case KeyboardAction::Copy:
            copyInput();
            break;
        case KeyboardAction::Paste:
            pasteInput();
            break;
    }
    afterEdit();
}

// The clipboard holds ordinary Unicode: the symbols go there as their Unicode
// characters, so other programs show them properly.
void CalculatorApp::copyInput() {
    clipboard().setText(InputToUnicode(input_.text));
}

// Appends the clipboard's text, mapped back to input code units; characters
// the calculator has no meaning for are dropped.
void CalculatorApp::pasteInput() {
    if (input_.readOnly) return;
    std::u16string text;
    if (!clipboard().getText(text)) return;
    input_.text += UnicodeToInput(text);
    input_.edited = true;
}

void CalculatorApp::afterEdit() {
    input_.restartBlink(now());
    input_.edited = false;
    fitVisibleRun();
}

// ----------------------------------------------------------------- drawing

int CalculatorApp::inputTextLeft() const {
    return input_.x + 4 * s_ + (input_.prefix.empty() ? 0 : font_.stringWidth(input_.prefix) + 2);
}

int CalculatorApp::inputTextTop() const {
    return input_.y + (input_.height - font_.height()) / 2;
}

void CalculatorApp::fitVisibleRun() {
    const int length = static_cast<int>(input_.text.size());
    input_.caret = std::clamp(input_.caret, 0, length);
    const int room = input_.x + input_.width - 4 * s_ - inputTextLeft();
    int& first = input_.firstVisible;
    first = std::clamp(first, 0, input_.caret);
    auto widthOf = [&](int from, int to) {
        return font_.stringWidth(
            std::u16string_view(input_.text)
                .substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    };
    // The caret stays inside the box; the run starts as early as it can.
    while (first < input_.caret && widthOf(first, input_.caret) > room) ++first;
    while (first > 0 && widthOf(first - 1, length) <= room) --first;
}

void CalculatorApp::drawImage(Surface& b, const Surface& image, const Widget& at) {
    if (!image.isEmpty()) b.blit(image, at.x, at.y);
}

int CalculatorApp::drawFrame(Surface& b, unsigned) {
    b.resetClip();
    b.fill(kBackground);
    blueFont_.setSurface(&b);
    font_.setSurface(&b);
    if (aboutShown_) drawAbout(b);
    if (landscape_ && !textbox_.isEmpty())
        b.blit(textbox_, Rect{240 * s_ - 80 * s_, 0, textbox_.width(), textbox_.height()}, 240 * s_,
               input_.y);
    drawInputLine(b);
    drawHeader(b);
    if (slots_[0].locked && !lock_.isEmpty())
        b.blit(lock_, headerWidget_.x + 8 * s_, headerWidget_.y + 11 * s_);
    drawImage(b, aboutImage_, aboutButton_);
    drawImage(b, clearImage_, clearButton_);
    if (!aboutShown_) drawKeypad(b);
    drawSides(b);
    if (!config().windowed && !help_.isEmpty()) b.blit(help_, helpButton_.x, helpButton_.y);
    if (secondMode_)
        drawSettingsRow(b);
    else
        drawSlotRow(b);
    drawAnswer(b);
    return 0;
}

void CalculatorApp::drawAbout(Surface& b) {
    const int y = keys_[0].y + 6 * s_;
    font_.setLineSpacing(3 * s_);
    font_.drawText(kAboutText, 20 * s_, y);
    font_.setLineSpacing(TextFont::kDefaultLineSpacing);
    if (!closeImage_.isEmpty()) b.blit(closeImage_, closeButton_.x, closeButton_.y);
    if (!help_.isEmpty()) b.blit(help_, closeButton_.x, closeButton_.y + 2 * help_.height());
    const int versionTop = height_ - font_.height() * 3 / 2;
    centreLine(font_, kVersion, Rect{0, 0, width_, height_}, versionTop);
}

void CalculatorApp::drawInputLine(Surface& b) {
    if (!textbox_.isEmpty()) b.blit(textbox_, input_.x, input_.y);
    if (!font_.isLoaded()) return;
    fitVisibleRun();
    const int top = inputTextTop();
    if (!input_.prefix.empty())
        font_.font().drawString(b, input_.x + 4 * s_, top, input_.prefix, kWhite);
    // Whole characters from the first visible one while they fit; the caret
    // stands in the gap before its character.
    const std::u16string& text = input_.text;
    const int length = static_cast<int>(text.size());
    const int right = input_.x + input_.width - 4 * s_;
    int x = inputTextLeft();
    int caretX = x - s_;
    int gapBefore = 0;
    int i = input_.firstVisible;
    for (; i < length; ++i) {
        char16_t c = text[static_cast<std::size_t>(i)];
        if (i == input_.caret && i > input_.firstVisible) caretX = x - (gapBefore + s_) / 2;
        if (x + font_.charWidth(c) > right) break;
        font_.font().drawChar(b, x, top, c, kInk);
        x += font_.charWidth(c);
        gapBefore =
            i + 1 < length ? font_.pairSpacing(c, text[static_cast<std::size_t>(i + 1)]) : 0;
        x += gapBefore;
    }
    if (input_.caret == length && i == length && length > input_.firstVisible) caretX = x + 1;
    if (input_.caretVisible(now())) {
        const int h = font_.height() - font_.height() / 8;
        b.fillRect(Rect::fromSize(caretX, top, s_, h), kInk);
    }
}

void CalculatorApp::drawHeader(Surface& b) {
    if (header_.isEmpty()) return;
    b.blit(header_, headerWidget_.x, headerWidget_.y);
    if (landscape_) {
        // The header continues to the right edge.
        const int from = 220 * s_;
        b.blit(header_, Rect{from - 100 * s_, 0, header_.width(), header_.height()}, from,
               headerWidget_.y);
    }
}

void CalculatorApp::drawKeypad(Surface& b) {
    for (int k = 0; k < kKeyCount; ++k) drawKey(b, k);
}

void CalculatorApp::drawKey(Surface& b, int index) {
    const Widget& key = keys_[static_cast<std::size_t>(index)];
    if (!key.visible || !key.drawn) return;
    const bool down = key.pressed && penDown_;
    const int frameWidth = buttonFrames_ > 0 ? button_.width() / buttonFrames_ : 0;
    if (frameWidth > 0) {
        int frame = key.showsPressed ? (down ? 1 : 0) : buttonFrames_ - 1;
        b.blit(button_, Rect::fromSize(frame * frameWidth + keyCut_, 0, key.width, key.height),
               key.x, key.y);
    }
    const KeyFace& face = keyFace(index, landscape_, secondMode_);
    if (face.role == KeyRole::Backspace) {
        drawBackspaceArrow(b, key);
        return;
    }
    if (!blueFont_.isLoaded()) return;
    int x = key.x + (key.width - blueFont_.stringWidth(key.label)) / 2;
    int y = key.y + (key.height - blueFont_.height()) / 2 - (hires_ ? 1 : 0);
    if (down) {
        x += 2 * s_;
        y += 2 * s_;
    }
    if (face.function && secondMode_) x -= 1;
    blueFont_.drawLine(key.label, x, y);
}

void CalculatorApp::drawBackspaceArrow(Surface& b, const Widget& key) {
    const int s = s_;
    const int centreX = key.x + 25 * s;
    const int y = key.y + key.height / 2;
    const int tip = centreX - 8 * s, tail = centreX + 8 * s;
    for (int t = 0; t < s; ++t) b.drawLine(tip, y + t, tail, y + t, kArrowColor);
    for (int t = 0; t < s; ++t) {
        b.drawLine(tip + t, y, tip + 5 * s + t, y - 5 * s, kArrowColor);
        b.drawLine(tip + t, y + s - 1, tip + 5 * s + t, y + s - 1 + 5 * s, kArrowColor);
    }
}

void CalculatorApp::drawSides(Surface& b) {
    auto side = [&](const Surface& image, const Widget& at) {
        if (image.isEmpty() || at.height <= 0) return;
        b.blit(image, Rect::fromSize(0, sideCutTop_, image.width(), at.height), at.x, at.y);
    };
    side(leftSide_, leftWidget_);
    side(rightSide_, rightWidget_);
}

void CalculatorApp::drawSlotRow(Surface& b) {
    for (int i = 0; i < slotCount_; ++i) {
        const MemorySlot& slot = slots_[static_cast<std::size_t>(i)];
        // Our skin's slot frame is opaque inside, so the text goes over it.
        drawImage(b, slotFrame_, slot);
        if (slot.occupied && font_.isLoaded())
            centreLine(font_, slotText(slot.re, slot.im, showFractions_), slot.rect(), slot.y + 5);
    }
}

void CalculatorApp::drawSettingsRow(Surface& b) {
    if (context_.angleMode >= 0 && context_.angleMode < 3) {
        const MemorySlot& selected = slots_[static_cast<std::size_t>(context_.angleMode)];
        Rect r = selected.touch;
        r = Rect{r.left + 3 * s_, r.top, r.right + 3 * s_ - 5, r.bottom + 8};
        b.fillRect(r, kBackground);
        b.drawRectOutline(r, kFrameGrey);
        b.drawRectOutline(Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kFrameGrey);
        b.drawRectOutline(Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, kWhite);
    }
    for (int i = 0; i < slotCount_; ++i) {
        const MemorySlot& slot = slots_[static_cast<std::size_t>(i)];
        drawImage(b, slotFrame_, slot);
        if (i < 4 && font_.isLoaded()) centreLine(font_, settingsLabel(i), slot.rect(), slot.y + 3);
    }
}

void CalculatorApp::drawAnswer(Surface& b) {
    if (symbolicInput_ || !blueFont_.isLoaded()) return;
    blueFont_.drawLine(answerText_, headerWidget_.x + 72 * s_,
                       headerWidget_.y + 16 * s_ + (hires_ ? 2 : 0));
}

}  // namespace vellmark
