// The card record: a card's strength, its suit name, its number and its face picture.
#pragma once

#include <cstdint>
#include <string>

#include "ui.h"

namespace pelmo {

// Plain data: copies share the one face picture they refer to.
struct Talle {
  ui::Image* Image = nullptr;  // not owned; the window owns every picture
  std::int32_t Value = 0;      // higher is stronger; equal values are one rank
  std::string Suit;            // compared exactly, byte for byte
  std::int32_t CardNo = 0;     // 1..32, or 0 for none
};

}  // namespace pelmo
