// The pictures of the game window, drawn by the project's own code. Each routine paints one
// picture at its own size, origin at its top-left corner, with vector drawing so that it stays
// sharp at any device pixel ratio.
#pragma once

class QPainter;

namespace pictures {

// Sizes of the pictures, in pixels.
inline constexpr int CardWidth = 81, CardHeight = 97;  // a face: exactly its control
inline constexpr int BackPictureWidth = 360, BackPictureHeight = 280;    // back in the top-left
inline constexpr int TrumpPictureWidth = 666, TrumpPictureHeight = 622;  // symbol in the top-left
inline constexpr int RulesWidth = 655, RulesHeight = 665;
inline constexpr int WinWidth = 212, WinHeight = 196;
inline constexpr int LossWidth = 176, LossHeight = 228;

// Suits in card-number order: card k is of suit (k - 1) / 8 and rank (k - 1) % 8.
enum class Suit { Diamonds, Hearts, Clubs, Spades };

// The face of card number 1..32: 1-8 diamonds, 9-16 hearts, 17-24 clubs, 25-32 spades, each
// 7, 8, 9, 10, jack, queen, king, ace.
void PaintCardFace(QPainter& painter, int cardNo);
// The red ornamental card back, about 82 x 100, in the top-left of a white picture.
void PaintCardBack(QPainter& painter);
// A suit symbol of about 20 x 20 on white, in the top-left corner.
void PaintTrumpSymbol(QPainter& painter, Suit suit);
// The rules: 20 lines of black text in a narrow bold face on pale yellow.
void PaintRulesPanel(QPainter& painter);
// The mascot in a tracksuit with a first-place medal.
void PaintWinPicture(QPainter& painter);
// The same mascot, startled and dismayed.
void PaintLossPicture(QPainter& painter);

// The program's icon, size x size pixels: the ace of hearts over a card back on the table.
void PaintGameIcon(QPainter& painter, int size);

// The font family names the pictures draw their text with; the program registers the
// faces before the first picture is drawn.
inline constexpr const char* IndexFontFamily = "Liberation Sans";
inline constexpr const char* RulesFontFamily = "Liberation Sans Narrow";

}  // namespace pictures
