// A held key acts once: the keys that press, answer or pick ignore the key's auto-repeat, in
// every window and box of the program.
#pragma once

class QKeyEvent;

namespace platform {

// Whether an auto-repeated key event is dropped (see ui::RepeatIgnored): Space, Enter, Escape,
// Up and the letters (the boxes' answers, Y, N and their translated letters).
bool IsHeldKeyIgnored(const QKeyEvent& event);

// Drops those auto-repeated presses and releases before any widget sees them, so each press,
// each answer and each box needs a fresh press. Made once; each call puts it before every
// filter installed so far.
void IgnoreHeldKeys();

}  // namespace platform
