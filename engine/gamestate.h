// The one game state of the program: the deck as loaded, the hands, the table, the talon, the
// counters and flags, and the window's controls that the game drives.
// Collections are indexed from 1; position 0 means "none" and is never read.
#pragma once

#include <array>
#include <string>

#include "talle.h"

namespace platform {
class TButton;
class TForm;
class TImage;
class TLabel;
}  // namespace platform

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
inline std::array<platform::TImage*, DeckSize> BackImages{};  // Image38 ... Image69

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

// The controls of the game window that the game shows, hides, moves, labels and enables
// besides the card pictures. The window binds them when it is built.
struct GameControls {
  platform::TForm* Form = nullptr;
  platform::TImage* Image33 = nullptr;  // trump symbols: diamond, heart, club, spade
  platform::TImage* Image34 = nullptr;
  platform::TImage* Image35 = nullptr;
  platform::TImage* Image36 = nullptr;
  platform::TImage* Image37 = nullptr;           // rules panel
  platform::TImage* Image70 = nullptr;           // talon
  platform::TImage* Image71 = nullptr;           // win picture
  platform::TImage* Image72 = nullptr;           // loss picture
  platform::TLabel* Label1 = nullptr;            // talon counter
  platform::TLabel* Label3 = nullptr;            // status line
  platform::TButton* Button1 = nullptr;          // "Start"
  platform::TButton* Button2 = nullptr;          // attack "werpen"
  platform::TButton* Button4 = nullptr;          // rules panel "OK"
  platform::TButton* Button5 = nullptr;          // "klaar met angrijpen"
  platform::TButton* Button6 = nullptr;          // defence "werpen"
  platform::TButton* Button7 = nullptr;          // "kaarten nemen"
  std::array<platform::TImage*, 73> Pictures{};  // Image1 ... Image72 by number; 0 unused
};
inline GameControls Window;

// Back to the state at program start (every counter 0, flags false, strings empty, no
// picture bound). The controls stay bound.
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
