#pragma once
// The incremental locator: each key typed on the list adds to the text looked for,
// Backspace takes the last character off, and the browse positions on the first row whose
// locator field starts with that text, without regard to case (or, when none does, on the
// first row that follows it). The text shows in the locator's entry.
#include "platform/classlib/step_locator_class.h"

namespace krv {

class IncrementalLocatorClass : public StepLocatorClass {
public:
    bool TakeKey(int key) override;
};

}  // namespace krv
