// The picture the window shows: a rough ink drawing, black on white, drawn by code.
#pragma once

#include <memory>

#include "picture.h"

class QPainter;

namespace flashpic {

inline constexpr int DrawingWidth = 699;
inline constexpr int DrawingHeight = 462;

// Paints the drawing over a white ground in black and white only; the same on every run.
void PaintDrawing(QPainter& painter);

std::shared_ptr<const platform::TPicture> MakeDrawing();

// The program's icon, size x size pixels: the rising shape of the drawing on a white tile.
void PaintIcon(QPainter& painter, int size);

}  // namespace flashpic
