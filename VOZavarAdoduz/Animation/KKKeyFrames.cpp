/*
 * Computes eased curves and samples them into evenly spaced frames, either between two points or
 * between two scale values.
 */
#include "Animation/KKKeyFrames.h"

#include <cmath>

namespace KKKeyFrames {

double circularEaseOut(double t)
{
    // e(0) = 0, e(0.5) = sqrt(0.75) ≈ 0.866 and e(1) = 1, so the motion starts fast and finishes
    // slowly.
    return std::sqrt((2 - t) * t);
}

double bounceEaseOut(double t)
{
    if (t < 0.36363636363636365)
        return 121 * t * t * 0.0625;
    if (t < 0.7272727272727273)
        return 9.075 * t * t - 9.9 * t + 3.4;
    if (t < 0.9)
        return 12.066481994459833 * t * t - 19.63545706371191 * t + 8.898060941828255;
    // The last piece gives 10.8 - 20.52 + 10.72 = 1 at t = 1, so the scale ends on `to`.
    return 10.8 * t * t - 20.52 * t + 10.72;
}

std::vector<QPointF> calculateFrameFromPoint(QPointF from, QPointF to, uint64_t frameCount)
{
    std::vector<QPointF> frames;
    if (frameCount == 0)
        return frames;
    frames.reserve(frameCount);
    // With 30 frames the step is 1/29 ≈ 0.0345; with one frame the step is 0, so only e(0), the
    // start value, is produced.
    const double step = frameCount > 1 ? 1.0 / static_cast<double>(frameCount - 1) : 0;
    double t = 0;
    for (uint64_t i = 0; i < frameCount; ++i, t += step) {
        const double e = circularEaseOut(t);
        frames.emplace_back(from.x() + (to.x() - from.x()) * e, from.y() + (to.y() - from.y()) * e);
    }
    return frames;
}

std::vector<float> calculateScaleFromValue(double from, double to, uint64_t frameCount)
{
    std::vector<float> frames;
    if (frameCount == 0)
        return frames;
    frames.reserve(frameCount);
    const double step = frameCount > 1 ? 1.0 / static_cast<double>(frameCount - 1) : 0;
    double t = 0;
    for (uint64_t i = 0; i < frameCount; ++i, t += step)
        frames.push_back(static_cast<float>(from + (to - from) * bounceEaseOut(t)));
    return frames;
}

} // namespace KKKeyFrames
