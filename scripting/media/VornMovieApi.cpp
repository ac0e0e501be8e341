// Namespace VornMovie: screen shots and movies of the rendered view, through the movie
// recorder and the screen capture. Shot names pass the script write-path check.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <string>

#include "media/capture/CMovieRecorder.h"
#include "media/capture/CScreenCapture.h"
#include "scripting/ScriptApi.h"
#include "scripting/io/ScriptPaths.h"

using VornEngine::CMovieRecorder;
using VornEngine::CScreenCapture;

namespace VornScripting
{
namespace
{

CMovieRecorder& Recorder()
{
    return CMovieRecorder::GetInstance();
}

bool BeginCapture(const char* name)
{
    std::string path;
    if (name && *name && !CheckWritePath(name, "record a movie to", path))
        return false;
    return Recorder().BeginCapture(name ? name : "");
}
bool EndCapture()
{
    return Recorder().EndCapture();
}
void PauseCapture()
{
    Recorder().PauseCapture();
}
void ResumeCapture()
{
    Recorder().ResumeCapture();
}
bool IsInCaptureSession()
{
    return Recorder().IsInCaptureSession();
}
bool IsRecording()
{
    return Recorder().IsRecording();
}
std::string GetMovieFileName()
{
    return Recorder().GetMovieFileName();
}
void SetCaptureGUI(bool capture)
{
    Recorder().SetCaptureGUI(capture);
}
bool CaptureGUI()
{
    return Recorder().IsCaptureGUI();
}
void SetMovieScreenSize(int width, int height)
{
    Recorder().SetMovieScreenSize(width, height);
}
int GetEncodeMethod()
{
    return Recorder().NeedCodecOptions() ? -1 : CScreenCapture::GetInstance().GetEncodeMethod();
}
void SetEncodeMethod(int method)
{
    if (method < 0 || method > 1)
    {
        Recorder().SetCodecDialog(true);
        return;
    }
    Recorder().SetCodecDialog(false);
    CScreenCapture::GetInstance().SetEncodeMethod(method);
}
bool TakeScreenShot(const char* name)
{
    std::string path;
    if (name && *name && !CheckWritePath(name, "take a screen shot to", path))
        return false;
    return Recorder().TakeScreenShot(path);
}
bool TakeScreenShotResized(const char* name, int width, int height)
{
    std::string path;
    if (name && *name && !CheckWritePath(name, "take a screen shot to", path))
        return false;
    return Recorder().TakeScreenShot(path, width, height);
}

// () -> width, height
int GetMovieScreenSize(lua_State* L)
{
    int width = 0, height = 0;
    Recorder().GetMovieScreenSize(&width, &height);
    lua_pushinteger(L, width);
    lua_pushinteger(L, height);
    return 2;
}

} // namespace

void RegisterMovieApi(lua_State* L)
{
    using luabind::def;
    luabind::module(L)[luabind::namespace_(
        "VornMovie")[def("BeginCapture", &BeginCapture),             // (name) -> bool
                     def("EndCapture", &EndCapture),                 // () -> bool
                     def("PauseCapture", &PauseCapture),             // ()
                     def("ResumeCapture", &ResumeCapture),           // ()
                     def("IsInCaptureSession", &IsInCaptureSession), // () -> bool
                     def("IsRecording", &IsRecording),               // () -> bool
                     def("GetMovieFileName", &GetMovieFileName),     // () -> text
                     def("SetCaptureGUI", &SetCaptureGUI),           // (bool)
                     def("CaptureGUI", &CaptureGUI),                 // () -> bool
                     def("SetMovieScreenSize", &SetMovieScreenSize), // (width, height)
                     def("GetEncodeMethod", &GetEncodeMethod),       // () -> int
                     def("SetEncodeMethod", &SetEncodeMethod),       // (int)
                     def("TakeScreenShot", &TakeScreenShot),         // (name) -> bool
                     def("TakeScreenShot", &TakeScreenShotResized)   // (name, w, h)
    ]];
    lua_getglobal(L, "VornMovie");
    lua_pushcfunction(L, GetMovieScreenSize);
    lua_setfield(L, -2, "GetMovieScreenSize");
    lua_pop(L, 1);
}

} // namespace VornScripting
