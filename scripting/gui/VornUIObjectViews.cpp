/*
 * Gives scripts the calls that only video and canvas controls can answer, as free functions that
 * take the script object as their first argument. Each one resolves the object through the As
 * template, which warns about an invalid handle and quietly gives nullptr for a control of another
 * kind. On nullptr the functions do nothing or return false, 0.0 or -1. They keep no state of
 * their own.
 */
#include "scripting/gui/VornUIObjectViews.h"

#include "gui/controls/GUICanvas.h"
#include "gui/controls/GUIVideo.h"
#include "scripting/handles/InvalidHandle.h"

using namespace VornEngine;

namespace VornScripting
{

namespace
{

// The control when it is of the kind; an invalid handle is warned about.
template <class T> T* As(const VornUIObject& o, int typeId, const char* method)
{
    // The control is fetched anew on each call and not kept, since a handle that was valid earlier
    // may be invalid now.
    CGUIBase* c = o.Get();
    if (!c)
    {
        WarnInvalidHandle("VornUIObject", method);
        return nullptr;
    }
    return c->IsType(typeId) ? static_cast<T*>(c) : nullptr;
}

CGUIVideo* AsVideo(const VornUIObject& o, const char* method)
{
    return As<CGUIVideo>(o, TYPE_GUIVIDEO, method);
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
    // Results of 0 and above count as success. Without a video control the file is not touched and
    // the answer is false.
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

int GetCanvasIndex(const VornUIObject& o)
{
    CGUICanvas* canvas = As<CGUICanvas>(o, TYPE_GUICANVAS, "canvasindex");
    return canvas ? canvas->GetCanvasIndex() : -1;
}

void SetCanvasIndex(const VornUIObject& o, int index)
{
    if (CGUICanvas* canvas = As<CGUICanvas>(o, TYPE_GUICANVAS, "canvasindex"))
        canvas->SetCanvasIndex(index);
}

} // namespace VornScripting
