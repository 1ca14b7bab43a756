// The design's pictures, by control.
#include "designpictures.h"

#include "pictures.h"

#include "controlset.h"

namespace pelmo::window {

// Turns a design control into its picture's size and painting code, chosen by picture kind; the
// control's number matters only for faces and trump symbols. Nothing is painted here, since the
// caller gets a function to run later.
DesignPicture PictureOf(const design::Control& control) {
  using namespace pictures;
  const int k = control.number;
  switch (control.picture) {
    case design::Picture::Face:
      return {CardWidth, CardHeight, [k](QPainter& p) { PaintCardFace(p, k); }};
    case design::Picture::Back:
      return {BackPictureWidth, BackPictureHeight, PaintCardBack};
    case design::Picture::Trump: {
      // The four trump controls are numbered consecutively from FirstTrumpSymbol, so the
      // subtraction gives 0 to 3.
      const auto suit = static_cast<Suit>(k - FirstTrumpSymbol);
      return {TrumpPictureWidth, TrumpPictureHeight,
              [suit](QPainter& p) { PaintTrumpSymbol(p, suit); }};
    }
    case design::Picture::Rules:
      return {RulesWidth, RulesHeight, PaintRulesPanel};
    case design::Picture::Win:
      return {WinWidth, WinHeight, PaintWinPicture};
    case design::Picture::Loss:
      return {LossWidth, LossHeight, PaintLossPicture};
    case design::Picture::None:
      break;
  }
  return {};
}

}  // namespace pelmo::window
