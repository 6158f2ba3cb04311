#pragma once

#include <QPointF>
#include <cstdint>
#include <vector>

// Eased key frames computed once, so any duration replays the same curve
// with a plain linear interpolation between frames. The curve parameter runs
// from 0 to 1 in count - 1 equal steps (by repeated addition); a count of 1
// gives the start value alone, 0 gives nothing.
namespace KKKeyFrames {

// The frame count of the kit's move and scale animations.
inline constexpr uint64_t kFrameCount = 30;

// Circular ease-out, e(t) = sqrt((2 - t) t).
double circularEaseOut(double t);
// Bounce ease-out: reaches 1 at 4/11, dips, settles at 1; never beyond it.
double bounceEaseOut(double t);

std::vector<QPointF> calculateFrameFromPoint(QPointF from, QPointF to, uint64_t frameCount);
std::vector<float> calculateScaleFromValue(double from, double to, uint64_t frameCount);

} // namespace KKKeyFrames
