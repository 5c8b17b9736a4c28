// The plain-text entry form starts with every box at its start-up text.
#include "TextForm.h"

#include "StartValues.h"

namespace veltrano::entry {

TextForm::TextForm(bool quadratic, bool cascade) : quadratic_(quadratic), cascade_(cascade) {
    for (const BoxFacts& facts : AllBoxes()) texts_[facts.box] = StartUpText(facts.box);
}

}  // namespace veltrano::entry
