// The calculator's side of its stored settings: which of its fields each
// stored value fills. They are read at start-up and written at exit.
#include "app/calculator/calculator_app.h"
#include "app/calculator/memory_slots.h"

namespace vellmark {

// Values the file lacks keep the calculator's own.
void CalculatorApp::loadUserSettings() {
    CalculatorSettings settings = currentSettings();
    loadSettings(settings, landscape(), files_.settings);
    applySettings(settings);
}

void CalculatorApp::saveUserSettings() const {
    saveSettings(currentSettings(), landscape(), files_.settings);
}

void CalculatorApp::applySettings(const CalculatorSettings& settings) {
    showFractions_ = settings.showFractions;
    showTutorialFlag_ = settings.showTutorial;
    restoreSlots(widgets_.slots, settings.slots);
    // All slots follow the first one's stored lock.
    lockSlots(widgets_.slots, settings.lockAnswers);
    context_.angleMode = settings.angleMode;
    widgets_.input.setText(settings.input);
}

CalculatorSettings CalculatorApp::currentSettings() const {
    CalculatorSettings settings;
    settings.showFractions = showFractions_;
    settings.lockAnswers = widgets_.slots[0].locked;
    settings.showTutorial = showTutorialFlag_;
    settings.slots = storedSlots(widgets_.slots);
    settings.angleMode = context_.angleMode;
    settings.input = widgets_.input.text;
    return settings;
}

}  // namespace vellmark
