#include "table/ClaimBubblePlace.h"

#include <algorithm>

namespace claimbubble {

namespace {

// Size of a bubble's picture, which shows at its own size at every scale;
// the word lies on it at these fractions.
constexpr double kBubbleSize = 81;
constexpr double kWordTop = 0.24;
constexpr double kWordLeft = 0.17;
// Bubble lefts by position 1..3; the top one stands at the top portrait's left edge.
constexpr double kBubbleLefts[4] = {0, 8, 350, 936};

}  // namespace

void Raise(TileScene& scene, int position, double designTop, float scaleX, float scaleY)
{
    if (position < 1 || position > kBubbles)
        return;
    constexpr SceneControlId speak = SceneControlId::Speak;
    constexpr SceneControlId words = SceneControlId::Words;
    const int bubble = position - 1;
    const double top = designTop * scaleY;
    // On the small table the right seat's place would put the bubble past the
    // table's edge; it moves in just far enough to end there, its word with it.
    const double left = std::min(kBubbleLefts[position] * scaleX, scene.tableWidth() - kBubbleSize);
    scene.moveControl(speak, bubble, left, top);
    scene.moveControl(words, 0, left + kWordLeft * kBubbleSize * scaleX, top + kWordTop * kBubbleSize * scaleY);
    scene.setControlVisible(speak, bubble, true);
    scene.setControlVisible(words, 0, true);
    scene.raiseControl(speak, bubble);
    scene.raiseControl(words, 0);
}

}  // namespace claimbubble
