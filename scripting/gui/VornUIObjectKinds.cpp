#include "scripting/gui/VornUIObjectKinds.h"

#include "gui/controls/GUIVideo.h"
#include "scripting/handles/InvalidHandle.h"

using namespace VornEngine;

namespace VornScripting
{

namespace
{

CGUIVideo* AsVideo(const VornUIObject& o, const char* method)
{
    CGUIBase* c = o.Get();
    if (!c)
    {
        WarnInvalidHandle("VornUIObject", method);
        return nullptr;
    }
    return c->IsType(TYPE_GUIVIDEO) ? static_cast<CGUIVideo*>(c) : nullptr;
}

} // namespace

void PlayVideo(const VornUIObject& o)
{
    if (CGUIVideo* video = AsVideo(o, "PlayVideo"))
        video->PlayVideo();
}

void StopVideo(const VornUIObject& o)
{
    if (CGUIVideo* video = AsVideo(o, "StopVideo"))
        video->StopVideo();
}

void PauseVideo(const VornUIObject& o)
{
    if (CGUIVideo* video = AsVideo(o, "PauseVideo"))
        video->PauseVideo();
}

bool LoadVideoFile(const VornUIObject& o, const char* file)
{
    CGUIVideo* video = AsVideo(o, "LoadFile");
    return video && video->LoadFile(file) >= 0;
}

bool SeekVideo(const VornUIObject& o, double percent)
{
    CGUIVideo* video = AsVideo(o, "SeekVideo");
    return video && video->SeekVideo(percent) >= 0;
}

double GetVideoPos(const VornUIObject& o)
{
    CGUIVideo* video = AsVideo(o, "GetVideoPos");
    return video ? video->GetVideoPos() : 0.0;
}

double GetVideoDuration(const VornUIObject& o)
{
    CGUIVideo* video = AsVideo(o, "GetVideoDuration");
    return video ? video->GetVideoDuration() : 0.0;
}

} // namespace VornScripting
