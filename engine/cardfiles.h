// Start-up reading of the two card data files into the deck: every card's value and suit.
#pragma once

namespace pelmo {

// Both files are looked for in the current working directory.
inline constexpr char ValuesFileName[] = "werte.txt";
inline constexpr char SuitsFileName[] = "sorten.txt";

// Reads 32 integers into Deck[1..32].Value. Each value is stored as soon as it is read, so a
// failure leaves the values before it loaded. Raises platform::EInOutError on the first failed
// file operation.
void ReadValues();

// Reads 32 lines into Deck[1..32].Suit. Raises platform::EInOutError like ReadValues.
void ReadSuits();

}  // namespace pelmo
