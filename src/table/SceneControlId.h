#pragma once

// The table's controls that the hand cycle and the claim displays change
// besides the tile images, each spelt as the window's design names it. The
// list is written once here: the enum and the painter's table of design
// names are both made from it, so a control can only be named by an
// enumerator and the two cannot drift apart.
#define MOHE_SCENE_CONTROLS(X) \
    X(Bank)                    \
    X(Chi)                     \
    X(Gang)                    \
    X(Host)                    \
    X(Imgwealth)               \
    X(LbProp)                  \
    X(Number)                  \
    X(Operation)               \
    X(Sai_Image)               \
    X(Speak)                   \
    X(Talk)                    \
    X(Time_Img)                \
    X(Words)                   \
    X(ZhiNan)                  \
    X(Zhuang)                  \
    X(huifu)                   \
    X(imgBeishu)               \
    X(imgTing)                 \
    X(imgsezi)                 \
    X(lbfont)                  \
    X(lblDifen)                \
    X(lbwealth)

#define MOHE_SCENE_CONTROL_ENUMERATOR(name) name,
enum class SceneControlId { MOHE_SCENE_CONTROLS(MOHE_SCENE_CONTROL_ENUMERATOR) };
#undef MOHE_SCENE_CONTROL_ENUMERATOR
