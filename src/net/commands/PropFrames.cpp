#include "net/commands/PropFrames.h"

void PropFrames::OnPropFrame(const CmdRec&, const Frame& frame)
{
    if (!plugInLoaded())
        return;
    // The plug-in may change the frame it is given; the session's frame stays as read.
    Frame whole = frame;
    m_sub.props.PropRecMsg(whole);
}

void PropFrames::OnPropScore(const CmdRec& info, const Frame& frame)
{
    if (!plugInLoaded())
        return;
    m_hand.g_bPropScoreMsg = true;
    OnPropFrame(info, frame);
}
