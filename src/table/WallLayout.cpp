#include "table/WallLayout.h"

#include "table/ClaimBubblePlace.h"
#include "table/HandContext.h"
#include "table/PileGeometry.h"

namespace {

constexpr int kStacks = 9;

// Design pixels of each side: the upper tile of stack 0, the step to the next
// stack (a step of 0 on x means one tile width along the side), and how far
// below its upper tile the lower tile of a stack lies.
struct SideGeometry {
    double left;
    double top;
    double stepLeft;   // design pixels; ignored where the side runs by tile width
    double stepTop;
    int widthStep;     // -1, 0 or +1 tile widths per stack
    double lowerDrop;
};
constexpr SideGeometry kSides[4] = {
    {629, 476, 0, 0, -1, 22},
    {174, 384, 4, -15, 0, 20},
    {356, 192, 0, 0, 1, 16},
    {748, 284, 4, 15, 0, 20},
};

struct Anchor {
    int handX, handY, discardX, discardY;
};
constexpr Anchor kAnchors[4] = {
    {19, 564, 358, 438},
    {163, 192, 287, 238},
    {842, 122, 635, 238},
    {942, 560, 738, 438},
};

// Controls a hand leaves on the table, by handle and count of indexes.
struct Hidden {
    SceneControlId id;
    int count;
};
constexpr Hidden kHiddenBeforeAnchors[] = {
    {SceneControlId::Time_Img, 1},
    {SceneControlId::Number, 1},
    {SceneControlId::Operation, 5},
    {SceneControlId::ZhiNan, 1},
    {SceneControlId::Host, 1},
    {SceneControlId::Zhuang, 1},
    {SceneControlId::imgTing, 4},
    {SceneControlId::Speak, claimbubble::kBubbles},
    {SceneControlId::Words, 1},
    {SceneControlId::Chi, 6},
    {SceneControlId::Gang, 5},
    {SceneControlId::Talk, 1},
};
constexpr Hidden kHiddenAfterAnchors[] = {
    {SceneControlId::imgsezi, 2},
    {SceneControlId::imgBeishu, 1},
    {SceneControlId::LbProp, 1},
    {SceneControlId::lbfont, 3},
};

void hide(TileScene& scene, const Hidden& h)
{
    for (int i = 0; i < h.count; ++i)
        scene.setControlVisible(h.id, i, false);
}

}  // namespace

void ClearTable(HandContext& ctx, OwnClaimOffer& offer, PropResults& props)
{
    const TableState& state = ctx.state;
    TileScene& scene = ctx.scene;
    scene.ReleaseAll();
    for (int img = 0; img < scene.imageCount(); ++img)
        scene.setVisible(img, false);
    for (const Hidden& h : kHiddenBeforeAnchors)
        hide(scene, h);

    hand::setTileSizes(state, ctx.inPlay, pile::kTileSizes);
    const double sx = state.g_fScaleX;
    const double sy = state.g_fScaleY;
    auto width = [&](int side) { return state.g_iTileWidth[static_cast<std::size_t>(side)]; };
    auto height = [&](int side) { return state.g_iTileHeight[static_cast<std::size_t>(side)]; };

    // Upper tile of each side's current stack, in table pixels.
    double left[4];
    double top[4];
    auto placeStack = [&](int side, int stack) {
        const SideGeometry& g = kSides[side];
        const int upper = wall::image(side, stack, 0);
        const int lower = wall::image(side, stack, 1);
        scene.place(upper, left[side], top[side], width(side), height(side));
        scene.place(lower, left[side], top[side] + g.lowerDrop * sy, width(side), height(side));
    };
    auto nextStack = [&](int side) {
        const SideGeometry& g = kSides[side];
        left[side] += g.widthStep != 0 ? g.widthStep * width(side) : g.stepLeft * sx;
        top[side] += g.stepTop * sy;
    };

    for (int k = 0; k < 4; ++k) {
        left[k] = kSides[k].left * sx;
        top[k] = kSides[k].top * sy;
        placeStack(k, 0);
        if (k == 3)
            scene.bringToFront(wall::image(3, 0, 0));
    }
    // Each stack lies over the one before it where the sides run towards the
    // viewer; the order of raises is what gives the wall its depth.
    for (int s = 1; s < kStacks; ++s) {
        for (int k = 0; k < 4; ++k) {
            nextStack(k);
            placeStack(k, s);
        }
        scene.bringToFront(wall::image(0, s, 0));
        scene.sendToBack(wall::image(0, s, 1));
        scene.bringToFront(wall::image(2, s, 0));
        scene.sendToBack(wall::image(2, s, 1));
        scene.bringToFront(wall::image(3, s, 1));
        scene.bringToFront(wall::image(3, s, 0));
    }
    scene.bringToFront(0);
    scene.bringToFront(2);
    for (int i = 0; i < kStacks; ++i) {
        scene.bringToFront(35 - 2 * i);
        scene.bringToFront(34 - 2 * i);
    }
    scene.sendToBack(37);
    scene.sendToBack(39);

    for (int p = 0; p < 4; ++p) {
        CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
        c.HandX = hand::scaled(kAnchors[p].handX, state.g_fScaleX);
        c.HandY = hand::scaled(kAnchors[p].handY, state.g_fScaleY);
    }
    for (int p = 0; p < 4; ++p) {
        CustomInfo& c = ctx.seats.custom[static_cast<std::size_t>(p)];
        c.DiscardX = hand::scaled(kAnchors[p].discardX, state.g_fScaleX);
        c.DiscardY = hand::scaled(kAnchors[p].discardY, state.g_fScaleY);
        c.DiscardRowX = c.DiscardX;
        c.DiscardRowY = c.DiscardY;
    }
    for (CustomInfo& c : ctx.seats.custom) {
        for (PaiInfo& slot : c.Pai)
            slot.Code = 0;
    }

    scene.setControlVisible(SceneControlId::huifu, 0, false);
    ctx.inPlay.g_bPropExitPending = false;
    ctx.inPlay.g_iPropPhase = 0;
    props.g_bPropShowReset = false;
    scene.setControlVisible(SceneControlId::Bank, 0, true);
    scene.raiseControl(SceneControlId::Bank, 0);
    scene.setControlCaption(SceneControlId::lblDifen, 0, QStringLiteral("1"));
    scene.setControlVisible(SceneControlId::lblDifen, 0, false);
    for (const Hidden& h : kHiddenAfterAnchors)
        hide(scene, h);
    if (state.isWealthMutiple == 0) {
        scene.setControlCaption(SceneControlId::lbwealth, 0, QStringLiteral("1"));
        scene.setControlVisible(SceneControlId::lbwealth, 0, false);
        scene.setControlVisible(SceneControlId::Imgwealth, 0, false);
    }
    offer.g_yHuOffered = 0;
}
