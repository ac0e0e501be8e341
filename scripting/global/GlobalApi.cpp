// Namespaces VornGlobal and VornBootStrapper, and the global `log`.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <map>
#include <string>

#include "core/editor/EditorHelper.h"
#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/EngineRandom.h"
#include "core/startup/BootStrapper.h"
#include "krt/ai/CAISimulator.h"
#include "platform/log/OutputLog.h"
#include "platform/window/Window.h"
#include "scripting/ScriptApi.h"
#include "scripting/global/VornGlobal.h"
#include "scripting/io/ScriptPaths.h"
#include "scripting/scene/SceneStatus.h"

namespace VornScripting
{
namespace
{
// Null until SetExitAppHandler is called; ExitApp then falls back to the main window's close
// request.
ExitAppHandler g_exitApp = nullptr;

// One value kept by SaveObject, as plain C++ data. It holds no reference into a Lua state, so it
// stays usable after the state that saved it is closed.
struct SavedValue
{
    // Selects which of the two members below counts; the other keeps its empty value.
    int kind = 0; // 0 number, 1 text
    double number = 0;
    std::string text;
};

// The store shared by SaveObject and LoadObject. Being a function-local static, it is built on
// first use and lives until the program ends, whichever Lua state asks.
std::map<std::string, SavedValue>& SavedObjects()
{
    static std::map<std::string, SavedValue> values;
    return values;
}

// Also registered as the global log, so both names behave alike. A null text writes nothing.
void WriteToLogFile(const char* text)
{
    if (text != nullptr)
        VornEngine::WriteLogText(text);
}

void WriteToConsole(const char* text)
{
    // Keeps at most the first 1023 bytes, whereas WriteToLogFile passes the text whole. A text of
    // 1500 bytes loses its last 477; a shorter one is unchanged, as substr stops at the end.
    if (text != nullptr)
        VornEngine::WriteLogText(std::string(text).substr(0, 1023).c_str());
}

// An installed handler replaces the window request entirely; the two are never both run.
void ExitApp()
{
    // The main window's close request, as the user's close button gives it.
    if (g_exitApp != nullptr)
        g_exitApp();
    else
        VornEngine::CWindow::RequestCloseFromSignal();
}

// The engine counts in seconds and scripts in milliseconds: 2.5 becomes 2500.
double GetGameTime()
{
    return VornEngine::EngineGlobals::GetGameTime() * 1000.0;
}

void SetGameLoopInterval(float seconds)
{
    // With no current simulator the interval is dropped, not kept for a later one, so scripts must
    // call this once a simulator exists.
    if (VornEngine::CAISimulator* simulator = VornEngine::CAISimulator::GetCurrent())
        simulator->SetGameLoopInterval(seconds);
}

void SetGameLoop(const char* file)
{
    VornEngine::CAISimulator* simulator = VornEngine::CAISimulator::GetCurrent();
    // Needs both a current simulator and a file name; otherwise the loop file in force stays.
    if (simulator != nullptr && file != nullptr)
        simulator->SetGameLoopFile(file);
}

bool CreateProcess(const char* application, const char* commandLine, bool wait)
{
    return VornEngine::CEditorHelper::CreateProcessA(application, commandLine, wait);
}

bool ShellExecute(const char* operation, const char* file, const char* parameters,
                  const char* directory, int showCommand)
{
    return VornEngine::CEditorHelper::ShellExecuteA(operation, file, parameters, directory,
                                                    showCommand);
}

std::string GenerateUniqueID()
{
    using namespace std::chrono;
    // The clock is read once and both the calendar fields and the milliseconds come from that
    // reading, so they describe the same instant.
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    int millisecond =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // Broken down as UTC, so the text does not depend on the machine's time zone. tm counts years
    // from 1900 and months from 0, hence the additions below.
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), "%d%d%d%d%d%d%d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millisecond);
    return buffer;
}

// Windows-style pictures: d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh H HH, m mm, s ss,
// t tt; text in single quotes is copied. Without a picture a long date or a plain time.
std::string FormatPicture(const char* picture, bool date)
{
    // Indexed by tm_wday, where Sunday is 0, so the order must not change.
    static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    // Indexed by tm_mon, where January is 0. The numeric forms of the month add 1 instead.
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Only a null picture picks the default. An empty picture gives an empty result.
    std::string pattern =
        picture != nullptr ? picture : (date ? "dddd, MMMM dd, yyyy" : "HH:mm:ss");
    std::string out;
    for (size_t i = 0; i < pattern.size();)
    {
        char c = pattern[i];
        size_t n = 1;
        // Measures the run of equal letters starting at i. Its length chooses the form: on the 5th
        // of a month, d gives 5 and dd gives 05.
        while (i + n < pattern.size() && pattern[i + n] == c)
            ++n;
        auto two = [](int v)
        {
            char b[16];
            std::snprintf(b, sizeof(b), "%02d", v);
            return std::string(b);
        };
        if (c == '\'')
        {
            // Quoted text is copied without its quotes, and an unclosed quote runs to the end of
            // the picture. In that case i ends one past the size, which still stops the loop. On 5
            // March, dd 'of' MMMM gives 05 of March.
            size_t end = pattern.find('\'', i + 1);
            if (end == std::string::npos)
                end = pattern.size();
            out += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // Cleared when the letter has no meaning for this kind of picture. Time letters in a date
        // picture, and date letters in a time picture, thus count as ordinary text.
        bool known = true;
        if (date && c == 'd')
            out += n >= 4   ? kDays[local.tm_wday]
                   : n == 3 ? std::string(kDays[local.tm_wday]).substr(0, 3)
                   : n == 2 ? two(local.tm_mday)
                            : std::to_string(local.tm_mday);
        else if (date && c == 'M')
            out += n >= 4   ? kMonths[local.tm_mon]
                   : n == 3 ? std::string(kMonths[local.tm_mon]).substr(0, 3)
                   : n == 2 ? two(local.tm_mon + 1)
                            : std::to_string(local.tm_mon + 1);
        else if (date && c == 'y')
            out += n >= 3 ? std::to_string(local.tm_year + 1900) : two(local.tm_year % 100);
        else if (!date && (c == 'h' || c == 'H'))
        {
            // On the 12-hour clock both midnight and noon read 12: hour 0 gives 12, 12 gives 12
            // and 13 gives 1. The capital letter keeps 0 to 23.
            int hour =
                c == 'h' ? (local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12) : local.tm_hour;
            out += n >= 2 ? two(hour) : std::to_string(hour);
        }
        else if (!date && c == 'm')
            out += n >= 2 ? two(local.tm_min) : std::to_string(local.tm_min);
        else if (!date && c == 's')
            out += n >= 2 ? two(local.tm_sec) : std::to_string(local.tm_sec);
        else if (!date && c == 't')
            out += std::string(local.tm_hour < 12 ? "AM" : "PM").substr(0, n >= 2 ? 2 : 1);
        else
            known = false;
        // Separators and unknown letters are copied as the whole run, matching the step of n
        // below.
        if (!known)
            out += pattern.substr(i, n);
        i += n;
    }
    return out;
}

std::string GetDateFormat(const char* picture)
{
    return FormatPicture(picture, true);
}

std::string GetTimeFormat(const char* picture)
{
    return FormatPicture(picture, false);
}

// The clock is steady, so setting the system time does not make it jump. Its starting point is
// arbitrary, so only differences between two readings mean something. A double holds each 32-bit
// value exactly.
double TimeGetTime()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double Random()
{
    return VornEngine::EngineRandom::Random();
}

// VornGlobal.SaveObject(name, value): numbers and texts; nil removes the name.
void SaveObject(const char* name, const luabind::object& value)
{
    if (name == nullptr)
        return;
    // Numbers and texts replace an earlier value of the same name, whatever its kind. Types
    // without a case of their own, such as tables and booleans, leave the earlier value in place.
    switch (luabind::type(value))
    {
    case LUA_TNUMBER:
        SavedObjects()[name] = SavedValue{0, luabind::object_cast<double>(value), ""};
        break;
    case LUA_TSTRING:
        SavedObjects()[name] = SavedValue{1, 0, luabind::object_cast<std::string>(value)};
        break;
    case LUA_TNIL:
        SavedObjects().erase(name);
        break;
    default:
        break;
    }
}

// VornGlobal.LoadObject(name) -> number, text or nil
int LoadObject(lua_State* L)
{
    // lua_tostring also accepts a number, so the name 5 finds what was saved as "5". Other types
    // give null and lead to nil.
    const char* name = lua_tostring(L, 1);
    // The lookup uses find rather than the index operator, which would create an entry for an
    // unknown name.
    auto it = name != nullptr ? SavedObjects().find(name) : SavedObjects().end();
    if (it == SavedObjects().end())
        lua_pushnil(L);
    else if (it->second.kind == 0)
        lua_pushnumber(L, it->second.number);
    else
        lua_pushlstring(L, it->second.text.data(), it->second.text.size());
    return 1;
}

// VornBootStrapper
void BootLoadDefault()
{
    VornEngine::CBootStrapper::GetInstance().LoadDefault();
}

void BootSetMainLoopFile(const char* file)
{
    // A null file is passed on as the empty string.
    VornEngine::CBootStrapper::GetInstance().SetMainLoopFile(file != nullptr ? file : "");
}

std::string BootGetMainLoopFile()
{
    return VornEngine::CBootStrapper::GetInstance().GetMainLoopFile();
}

bool BootSaveToFile(const char* file)
{
    std::string path;
    // A missing or empty name selects the bootstrapper's fixed default file, without the path
    // check. A name supplied by the script must pass CheckWritePath, and a refusal returns false
    // before anything is saved.
    if (file == nullptr || file[0] == '\0')
        path = VornEngine::CBootStrapper::DefaultFileName;
    else if (!CheckWritePath(file, "save the bootstrapper to", path))
        return false;
    return VornEngine::CBootStrapper::GetInstance().SaveToFile(path.c_str());
}

bool BootLoadFromFile(const char* file)
{
    return VornEngine::CBootStrapper::GetInstance().LoadFromFile(file != nullptr ? file : "");
}
} // namespace

// The handler stays in force until the next call; passing null brings back the window's close
// request.
void SetExitAppHandler(ExitAppHandler handler)
{
    g_exitApp = handler;
}

bool VornGlobal::WriteToFile(const char* file, const char* text)
{
    std::string path;
    // A null text fails before the path is looked at, so no folder or file is created for it.
    if (text == nullptr || !CheckWritePath(file, "write a file", path))
        return false;
    // The folder must exist before the stream is opened, and it is made only once the path has
    // been accepted.
    VornEngine::CVornFile::MakeDirectoryFromFilePath(path.c_str());
    std::FILE* out = VornEngine::DiskFiles::OpenConfinedStream(path, false, "write a file");
    if (out == nullptr)
        return false;
    // The length runs to the first zero byte, so binary data with zeros in it cannot be written
    // whole. An empty text has length 0, and writing 0 bytes counts as success.
    size_t length = std::char_traits<char>::length(text);
    bool ok = std::fwrite(text, 1, length, out) == length;
    // fclose comes first in the condition so that the stream is closed even after a short write.
    // Its result matters too, since buffered data may fail to reach the disk only at that point.
    return std::fclose(out) == 0 && ok;
}

// luabind creates the namespace tables first; LoadObject is then added to VornGlobal by hand.
void RegisterGlobalApi(lua_State* L)
{
    using luabind::def;
    luabind::module(
        L)[luabind::namespace_("VornGlobal")
               [def("WriteToLogFile", &WriteToLogFile), // (text)
                def("WriteToConsole", &WriteToConsole), // (text)
                def("ExitApp", &ExitApp),               // ()
                def("SetGameStatus", &SetGameStatus),   // ("disable", "enable", "pause", "resume")
                def("GetGameTime", &GetGameTime),       // () -> milliseconds
                def("SetGameLoopInterval", &SetGameLoopInterval), // (seconds)
                def("SetGameLoop", &SetGameLoop),                 // (file)
                def("CreateProcess", &CreateProcess), // (application, command line, wait)
                def("ShellExecute", &ShellExecute),   // (operation, file, parameters, dir, show)
                def("GenerateUniqueID", &GenerateUniqueID), // () -> text
                def("GetDateFormat", &GetDateFormat),       // (picture or nil) -> text
                def("GetTimeFormat", &GetTimeFormat),       // (picture or nil) -> text
                def("timeGetTime", &TimeGetTime),           // () -> milliseconds (wraps at 2^32)
                def("random", &Random),                     // () -> 0..1
                def("SaveObject", &SaveObject)              // (name, number, text or nil)
    ],
           def("log", &WriteToLogFile), // (text)
           luabind::namespace_(
               "VornBootStrapper")[def("LoadDefault", &BootLoadDefault),
                                   def("SetMainLoopFile", &BootSetMainLoopFile), // (file)
                                   def("GetMainLoopFile", &BootGetMainLoopFile), // () -> text
                                   def("SaveToFile", &BootSaveToFile),           // (file) -> bool
                                   def("LoadFromFile", &BootLoadFromFile)        // (file) -> bool
    ]];
    // VornGlobal.LoadObject(name) -> number, text or nil
    lua_getglobal(L, "VornGlobal");
    // A raw Lua function, because the type of its result depends on what was saved.
    lua_pushcfunction(L, LoadObject);
    lua_setfield(L, -2, "LoadObject");
    lua_pop(L, 1);
    RegisterMovieApi(L);
}

} // namespace VornScripting
