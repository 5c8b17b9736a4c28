// The validation of a session or exercise file read from JSON: everything the window's own
// rules would refuse or could never have produced, so that a file that passes can be
// installed without a notice and without a run reading past its series.
#pragma once

#include <string>

#include "SessionModel.h"

namespace veltrano::session {

// The first problem of the file as a sentence without its full stop, or empty when the
// file is sound:
// - settings: a step count or time scale no menu item has, options the option handlers
//   never combine, box texts that a box's rule or the full check would replace with a
//   notice or that give a field outside the range the rules keep it in;
// - a session's state: the parameters the full check reads in its mode within their
//   ranges, a usable timeline, a dead band that matches its menu item, a case index that
//   names the latest case, stored cases as runs file them (single loop, or a cascade's
//   primary in slot 1 or 3 beside its secondary) with one horizon;
// - an exercise's title, note, distinct locked boxes, settling band and goals on figures
//   that exist.
std::string CheckSession(const SessionFile& file);

// The box texts alone, as CheckSession checks them, with the marks of the quadratic and
// cascade options.
std::string CheckBoxTexts(const WindowSettings& settings);

}  // namespace veltrano::session
