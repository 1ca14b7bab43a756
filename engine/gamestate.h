// The one game state of the program: the deck as loaded, the hands, the table, the talon, the
// counters and flags, and the computer's face-down pictures.
// Collections are indexed from 1; position 0 means "none" and is never read.
#pragma once

#include <array>
#include <string>

#include "controlset.h"
#include "talle.h"

namespace pelmo {

inline constexpr int DeckSize = 32;   // cards in the game, and the talon at a deal
inline constexpr int TalonSize = 32;  // DrawPos == TalonSize: the talon is used up
inline constexpr int HandSize = 6;    // each hand is drawn up to this many cards
inline constexpr int CardSlots = 33;  // 1-based arrays of 32; slot 0 unused

using CardArray = std::array<Talle, CardSlots>;

inline CardArray Deck;          // indexed by card number; never changed after start-up
inline CardArray PlayerHand;    // 1..PlayerCount
inline CardArray ComputerHand;  // 1..ComputerCount
inline CardArray TableCards;    // 1..TableCount, in the order laid
inline Talle BlankCard;
inline std::array<int, CardSlots> Order{};  // the talon: Order[n] is the n-th card to leave it
inline std::array<ui::Image*, DeckSize> BackImages{};  // Image38 ... Image69

inline int DrawPos = 0;
inline int PlayerCount = 0;
inline int ComputerCount = 0;
inline int TableCount = 0;
inline int SelectedCardNo = 0;
inline int SelectedPos = 0;
inline int DealLeft = 0;
inline std::string TrumpSuit;
inline bool DefenceHolds = false;
inline bool ComputerThrewIn = false;
inline bool GameOver = false;

// Back to the state at program start (every counter 0, flags false, strings empty, no
// picture bound). The window's controls stay bound.
void ResetGameState();

// Collection helpers: the only places where a card enters or leaves a collection.
// Raises the count first, then copies the card into the new last position.
void AddCard(CardArray& cards, int& count, const Talle& card);
// Copies the last record over position `pos` and lowers the count; the old last slot stays.
void TakeCard(CardArray& cards, int& count, int pos);
// A copy of Deck[cardNo] that carries its number.
Talle DealtCard(int cardNo);

// A short text picture of the state, for failing tests.
std::string DumpState();

}  // namespace pelmo
