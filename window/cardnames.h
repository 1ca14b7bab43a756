// The Dutch names a screen reader speaks for the window's pictures.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace cardnames {

inline constexpr std::array<std::string_view, 4> Suits = {"ruiten", "harten", "klaveren",
                                                          "schoppen"};
inline constexpr std::array<std::string_view, 8> Ranks = {"zeven", "acht",  "negen", "tien",
                                                          "boer",  "vrouw", "heer",  "aas"};

// Card k: "harten boer" for the jack of hearts (card 13).
inline std::string CardName(int cardNo) {
  return std::string(Suits[(cardNo - 1) / 8]) + " " + std::string(Ranks[(cardNo - 1) % 8]);
}

inline constexpr std::string_view FaceDown = "dichte kaart";
inline constexpr std::string_view Talon = "stapel, dichte kaart";
inline constexpr std::string_view Rules = "spelregels";
inline constexpr std::string_view Win = "gewonnen";
inline constexpr std::string_view Loss = "verloren";

inline std::string TrumpName(int suit) { return "troef " + std::string(Suits[suit]); }

}  // namespace cardnames
