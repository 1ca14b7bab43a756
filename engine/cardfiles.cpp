// Loading the deck's values and suits from the data files at start-up.
#include "cardfiles.h"

#include "gamestate.h"
#include "textfile.h"

namespace pelmo {

void ReadValues() {
  platform::TextFile file;
  file.Reset(ValuesFileName);
  for (int cardNo = 1; cardNo <= DeckSize; ++cardNo) Deck[cardNo].Value = file.ReadInteger();
  file.Close();
}

void ReadSuits() {
  platform::TextFile file;
  file.Reset(SuitsFileName);
  for (int cardNo = 1; cardNo <= DeckSize; ++cardNo) Deck[cardNo].Suit = file.ReadLine();
  file.Close();
}

}  // namespace pelmo
