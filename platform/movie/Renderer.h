#pragma once
// Draws a playing movie with QPainter: the stage mapped by a scale mode, shapes filled and
// stroked, bitmaps, sprites, colour transforms and clip layers.

#include "platform/movie/Timeline.h"

#include <QPainter>

namespace zv::movie {

enum class ScaleMode { ShowAll = 0, NoBorder = 1, ExactFit = 2 };

// Maps stage twips to target pixels: ShowAll fits the whole stage keeping proportions,
// NoBorder fills the target keeping proportions and crops, ExactFit stretches.
// Either way the stage is centred.
QTransform stageTransform(const QRectF& stage, const QSizeF& target, ScaleMode mode);

// Fills the target with the background colour and draws the current frame.
void renderFrame(QPainter& painter, const Playback& playback, const QRect& target, ScaleMode mode);

// The image with every pixel passed through the colour transform.
QImage transformedImage(const QImage& image, const ColorTransform& cx);

} // namespace zv::movie
