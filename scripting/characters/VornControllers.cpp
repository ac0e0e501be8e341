/*
 * Lets Lua scripts drive a character's sequence and movie controllers through two handle classes,
 * and turns movie time into text. A call normally goes through the handle's Target, which fetches
 * the controller from m_target and logs a warning under the script's method name when it is gone.
 * Setters then do nothing and getters give zero or false, so a script keeps running after its
 * character has disappeared. Null strings are turned into empty text before they reach a
 * controller, and separate coordinates are packed into a Vector3. VornControllerClasses binds both
 * classes for luabind, and the names given there are the ones scripts depend on.
 */
#include "scripting/characters/VornControllers.h"

#include "scripting/handles/InvalidHandle.h"
#include "scripting/io/ScriptPaths.h"

#include <cmath>
#include <ctime>

#include <luabind/luabind.hpp>
#include <luabind/out_value_policy.hpp>

using VornEngine::CMovieCtrler;
using VornEngine::CSequenceCtler;
using VornEngine::Vector3;

namespace VornScripting
{

namespace
{
// Guards the std::string constructor, for which a null pointer is undefined. The controllers
// therefore see empty text and cannot tell it from a missing argument.
std::string Text(const char* text)
{
    return text != nullptr ? text : std::string();
}
} // namespace

std::string FormatMovieTime(float seconds, const char* format)
{
    // Cuts the fraction off toward zero instead of rounding, so 75.9 counts as 75 seconds.
    const long s = static_cast<long>(std::trunc(seconds));
    // The null test must come before the dereference. Both cases give the plain count of seconds,
    // for example "75".
    if (format == nullptr || *format == '\0')
        return std::to_string(s);
    // Only the clock fields are filled and the rest stay zero, so the format should use time
    // fields such as %H, %M and %S. For 3725 seconds the fields become 5 seconds, 62 % 60 = 2
    // minutes and 1 hour, and "%H:%M:%S" gives "01:02:05".
    std::tm t{};
    t.tm_sec = static_cast<int>(s % 60);
    t.tm_min = static_cast<int>((s / 60) % 60);
    t.tm_hour = static_cast<int>((s / 3600) % 60);
    char buffer[100];
    // strftime returns 0 when the text and its terminator do not fit into the 100 bytes, and the
    // buffer contents are then unspecified. Building the string from n gives empty text in that
    // case instead of reading the buffer.
    const size_t n = std::strftime(buffer, sizeof buffer, format, &t);
    return std::string(buffer, n);
}

CSequenceCtler* VornSeqCtrler::Target(const char* method) const
{
    // Fetched anew on each call and not kept by the callers beyond it, because the controller can
    // vanish between two script calls.
    CSequenceCtler* c = m_target.Get();
    if (c == nullptr)
        WarnInvalidHandle("VornSeqCtrler", method);
    return c;
}

int VornSeqCtrler::GetKeyPos() const
{
    CSequenceCtler* c = Target("GetKeyPos");
    // A lost controller reads as position 0, and the warning from Target is the only sign of it in
    // this call.
    return c ? c->GetKeyPos() : 0;
}
void VornSeqCtrler::SetKeyPos(int position)
{
    if (CSequenceCtler* c = Target("SetKeyPos"))
        c->SetKeyPos(position);
}
int VornSeqCtrler::GetTotalKeys() const
{
    CSequenceCtler* c = Target("GetTotalKeys");
    return c ? c->GetTotalKeys() : 0;
}
int VornSeqCtrler::AdvanceKey(int count)
{
    CSequenceCtler* c = Target("AdvanceKey");
    // The result comes from the controller; this handle neither limits count nor checks its sign.
    return c ? c->AdvanceKey(count) : 0;
}
void VornSeqCtrler::BeginAddKeys()
{
    if (CSequenceCtler* c = Target("BeginAddKeys"))
        c->BeginAddKeys();
}
void VornSeqCtrler::EndAddKeys()
{
    if (CSequenceCtler* c = Target("EndAddKeys"))
        c->EndAddKeys();
}
bool VornSeqCtrler::DeleteKeysRange(int from, int to)
{
    CSequenceCtler* c = Target("DeleteKeysRange");
    // False has two meanings here: the controller is gone, or it returned false itself. The short
    // circuit keeps the call off a null pointer.
    return c && c->DeleteKeysRange(from, to);
}
bool VornSeqCtrler::GetPlayDirection() const
{
    CSequenceCtler* c = Target("GetPlayDirection");
    return c && c->GetPlayDirection();
}
void VornSeqCtrler::SetPlayDirection(bool forward)
{
    if (CSequenceCtler* c = Target("SetPlayDirection"))
        c->SetPlayDirection(forward);
}
float VornSeqCtrler::GetInterval() const
{
    CSequenceCtler* c = Target("GetInterval");
    return c ? c->GetInterval() : 0.0f;
}
void VornSeqCtrler::SetInterval(float seconds)
{
    if (CSequenceCtler* c = Target("SetInterval"))
        c->SetInterval(seconds);
}
void VornSeqCtrler::GetStartPos(float& x, float& y, float& z) const
{
    // Cleared first because luabind returns these three to Lua in any case. Without this, a lost
    // controller would hand uninitialised numbers to the script.
    x = y = z = 0;
    if (CSequenceCtler* c = Target("GetStartPos"))
    {
        // The position is held by reference only until the next line copies its parts, so nothing
        // refers to the controller after the call.
        const Vector3& p = c->GetStartPosition();
        x = p.x, y = p.y, z = p.z;
    }
}
void VornSeqCtrler::SetStartPos(float x, float y, float z)
{
    if (CSequenceCtler* c = Target("SetStartPos"))
        c->SetStartPosition(Vector3(x, y, z));
}
float VornSeqCtrler::GetStartFacing() const
{
    CSequenceCtler* c = Target("GetStartFacing");
    return c ? c->GetStartFacing() : 0.0f;
}
void VornSeqCtrler::SetStartFacing(float facing)
{
    if (CSequenceCtler* c = Target("SetStartFacing"))
        c->SetStartFacing(facing);
}
int VornSeqCtrler::GetPlayMode() const
{
    CSequenceCtler* c = Target("GetPlayMode");
    return c ? c->GetPlayMode() : 0;
}
void VornSeqCtrler::SetPlayMode(int mode)
{
    if (CSequenceCtler* c = Target("SetPlayMode"))
        c->SetPlayMode(mode);
}
float VornSeqCtrler::GetMovingTimeout() const
{
    CSequenceCtler* c = Target("GetMovingTimeout");
    return c ? c->GetMovingTimeout() : 0.0f;
}
void VornSeqCtrler::SetMovingTimeout(float seconds)
{
    if (CSequenceCtler* c = Target("SetMovingTimeout"))
        c->SetMovingTimeout(seconds);
}
void VornSeqCtrler::Suspend()
{
    if (CSequenceCtler* c = Target("Suspend"))
        c->Suspend();
}
void VornSeqCtrler::Resume()
{
    if (CSequenceCtler* c = Target("Resume"))
        c->Resume();
}
void VornSeqCtrler::RunTo(float x, float y, float z)
{
    if (CSequenceCtler* c = Target("RunTo"))
        c->RunTo(Vector3(x, y, z));
}
void VornSeqCtrler::WalkTo(float x, float y, float z)
{
    if (CSequenceCtler* c = Target("WalkTo"))
        c->WalkTo(Vector3(x, y, z));
}
void VornSeqCtrler::MoveTo(float x, float y, float z)
{
    if (CSequenceCtler* c = Target("MoveTo"))
        c->MoveTo(Vector3(x, y, z));
}
void VornSeqCtrler::PlayAnim(const char* name)
{
    // Selects the controller's text overload. Numeric ids take the separate PlayAnimId path below.
    if (CSequenceCtler* c = Target("PlayAnim"))
        c->PlayAnim(Text(name));
}
void VornSeqCtrler::PlayAnimId(int id)
{
    // Warns as "PlayAnim" because scripts know both forms by that name. GotoLabel does the same
    // with "Goto".
    if (CSequenceCtler* c = Target("PlayAnim"))
        c->PlayAnim(id);
}
void VornSeqCtrler::Wait(float seconds)
{
    if (CSequenceCtler* c = Target("Wait"))
        c->Wait(seconds);
}
void VornSeqCtrler::Exec(const char* script)
{
    if (CSequenceCtler* c = Target("Exec"))
        c->Exec(Text(script));
}
void VornSeqCtrler::Pause()
{
    if (CSequenceCtler* c = Target("Pause"))
        c->Pause();
}
void VornSeqCtrler::Turn(float facing)
{
    if (CSequenceCtler* c = Target("Turn"))
        c->Turn(facing);
}
void VornSeqCtrler::MoveForward(float distance)
{
    if (CSequenceCtler* c = Target("MoveForward"))
        c->MoveForward(distance);
}
void VornSeqCtrler::MoveBack(float distance)
{
    if (CSequenceCtler* c = Target("MoveBack"))
        c->MoveBack(distance);
}
void VornSeqCtrler::MoveLeft(float distance)
{
    if (CSequenceCtler* c = Target("MoveLeft"))
        c->MoveLeft(distance);
}
void VornSeqCtrler::MoveRight(float distance)
{
    if (CSequenceCtler* c = Target("MoveRight"))
        c->MoveRight(distance);
}
void VornSeqCtrler::Jump()
{
    if (CSequenceCtler* c = Target("Jump"))
        c->Jump();
}
void VornSeqCtrler::Goto(int offset)
{
    // The integer form hands its offset to the controller unchanged; the label form below uses the
    // controller's text overload.
    if (CSequenceCtler* c = Target("Goto"))
        c->Goto(offset);
}
void VornSeqCtrler::GotoLabel(const char* label)
{
    if (CSequenceCtler* c = Target("Goto"))
        c->Goto(Text(label));
}
// The spelling is part of the script interface, since the method is bound to Lua under this very
// name. Changing the bound name would break scripts that call it.
void VornSeqCtrler::Lable(const char* label)
{
    if (CSequenceCtler* c = Target("Lable"))
        c->Lable(Text(label));
}

CMovieCtrler* VornMovieCtrler::Target(const char* method) const
{
    // Same contract as the sequence handle's Target: null after a warning, so callers must test
    // the result.
    CMovieCtrler* c = m_target.Get();
    if (c == nullptr)
        WarnInvalidHandle("VornMovieCtrler", method);
    return c;
}

std::string VornMovieCtrler::GetTime(const char* format) const
{
    // Reads m_target directly instead of through Target, so polling the time of a lost controller
    // logs no warning. It formats 0 seconds then, giving "0" without a format or "00:00" for
    // "%M:%S".
    CMovieCtrler* c = m_target.Get();
    return FormatMovieTime(c ? c->GetTime() : 0.0f, format);
}
void VornMovieCtrler::SetTime(float seconds)
{
    // Takes seconds as a number, while GetTime returns text cut to whole seconds. Feeding
    // GetTime's result back therefore loses the fraction.
    if (CMovieCtrler* c = Target("SetTime"))
        c->SetTime(seconds);
}
void VornMovieCtrler::Play()
{
    // Play, Record and Suspend all set the one mode of the controller, so each replaces the state
    // chosen by the one before.
    if (CMovieCtrler* c = Target("Play"))
        c->SetMode(CMovieCtrler::MODE_PLAY);
}
void VornMovieCtrler::Record()
{
    if (CMovieCtrler* c = Target("Record"))
        c->SetMode(CMovieCtrler::MODE_RECORD);
}
void VornMovieCtrler::Suspend()
{
    if (CMovieCtrler* c = Target("Suspend"))
        c->SetMode(CMovieCtrler::MODE_STOPPED);
}
void VornMovieCtrler::Resume()
{
    // Resume is a call of its own and not a mode, so the controller decides which state to return
    // to.
    if (CMovieCtrler* c = Target("Resume"))
        c->Resume();
}
void VornMovieCtrler::RecordNewDialog(const char* text)
{
    // The last argument is fixed at -1.0f, the same value that RecordNewAction passes when the
    // script gives no time.
    if (CMovieCtrler* c = Target("RecordNewDialog"))
        c->RecordNewDialog(Text(text), -1.0f);
}
bool VornMovieCtrler::RecordNewAction(const char* action)
{
    // Goes through the timed form, so the handle check and the warning are found in one place
    // only.
    return RecordNewActionAt(action, -1.0f);
}
bool VornMovieCtrler::RecordNewActionAt(const char* action, float time)
{
    // Uses the name shared by both Lua overloads, so the warning matches what the script wrote.
    CMovieCtrler* c = Target("RecordNewAction");
    return c && c->RecordNewAction(Text(action), time);
}
void VornMovieCtrler::RecordNewEffect(int effectId, const char* target)
{
    if (CMovieCtrler* c = Target("RecordNewEffect"))
        c->RecordNewEffect(effectId, Text(target), -1.0f);
}
void VornMovieCtrler::GetOffsetPosition(float& x, float& y, float& z) const
{
    // Zeroed before the lookup for the same reason as in GetStartPos: the three values reach Lua
    // even without a controller.
    x = y = z = 0;
    if (CMovieCtrler* c = Target("GetOffsetPosition"))
    {
        const Vector3& p = c->GetOffsetPosition();
        x = p.x, y = p.y, z = p.z;
    }
}
void VornMovieCtrler::SetOffsetPosition(float x, float y, float z)
{
    if (CMovieCtrler* c = Target("SetOffsetPosition"))
        c->SetOffsetPosition(Vector3(x, y, z));
}
void VornMovieCtrler::SaveMovie(const char* fileName)
{
    CMovieCtrler* c = Target("SaveMovie");
    std::string path;
    // The handle is tested first, so a lost controller is reported without the path being checked
    // at all. Saving uses the path variable handed to CheckWritePath, not the script's raw file
    // name; keep it that way when changing this call.
    if (c != nullptr && CheckWritePath(fileName, "save the movie", path))
        c->SaveMovie(path);
}
void VornMovieCtrler::LoadMovie(const char* fileName)
{
    CMovieCtrler* c = Target("LoadMovie");
    // Unlike saving, the check yields no path of its own, so the script's file name is what the
    // controller loads.
    if (c != nullptr && CheckReadPath(fileName, "load the movie"))
        c->LoadMovie(Text(fileName));
}

luabind::scope VornControllerClasses()
{
    using luabind::pure_out_value;
    using S = VornSeqCtrler;
    using M = VornMovieCtrler;
    // In the position rows, _1 is the handle and _2 to _4 are x, y and z. With pure_out_value the
    // script passes no arguments for them and receives three results. The unary plus turns a
    // captureless lambda into a plain function pointer whose first parameter is the handle.
    // PlayAnim, Goto and RecordNewAction are each bound twice and told apart by their arguments.
    return luabind::class_<S>("VornSeqCtrler")
               .def(luabind::constructor<>())
               .def("IsValid", &S::IsValid)
               .def(
                   "Save", +[](S&, bool) { return true; })
               .def(
                   "LoadByID", +[](S&, int) { return true; })
               .def(
                   "LoadFromFile", +[](S&, const char*) { return true; })
               .def(
                   "Create", +[](S&, const char*, const char*, const char*, bool) { return 0; })
               .def(
                   "ToString", +[](S&) { return std::string(); })
               .def(
                   "GetSequenceID", +[](S&) { return 0; })
               .def("GetKeyPos", &S::GetKeyPos)
               .def("SetKeyPos", &S::SetKeyPos)
               .def("GetTotalKeys", &S::GetTotalKeys)
               .def("AdvanceKey", &S::AdvanceKey)
               .def("BeginAddKeys", &S::BeginAddKeys)
               .def("EndAddKeys", &S::EndAddKeys)
               .def("DeleteKeysRange", &S::DeleteKeysRange)
               .def("GetPlayDirection", &S::GetPlayDirection)
               .def("SetPlayDirection", &S::SetPlayDirection)
               .def("GetInterval", &S::GetInterval)
               .def("SetInterval", &S::SetInterval)
               .def("GetStartPos", &S::GetStartPos,
                    pure_out_value(_2) + pure_out_value(_3) + pure_out_value(_4))
               .def("SetStartPos", &S::SetStartPos)
               .def("GetStartFacing", &S::GetStartFacing)
               .def("SetStartFacing", &S::SetStartFacing)
               .def("GetPlayMode", &S::GetPlayMode)
               .def("SetPlayMode", &S::SetPlayMode)
               .def("GetMovingTimeout", &S::GetMovingTimeout)
               .def("SetMovingTimeout", &S::SetMovingTimeout)
               .def("Suspend", &S::Suspend)
               .def("Resume", &S::Resume)
               .def("RunTo", &S::RunTo)
               .def("WalkTo", &S::WalkTo)
               .def("MoveTo", &S::MoveTo)
               .def("PlayAnim", &S::PlayAnimId)
               .def("PlayAnim", &S::PlayAnim)
               .def("Wait", &S::Wait)
               .def("Exec", &S::Exec)
               .def("Pause", &S::Pause)
               .def("Turn", &S::Turn)
               .def("MoveForward", &S::MoveForward)
               .def("MoveBack", &S::MoveBack)
               .def("MoveLeft", &S::MoveLeft)
               .def("MoveRight", &S::MoveRight)
               .def("Jump", &S::Jump)
               .def("Goto", &S::Goto)
               .def("Goto", &S::GotoLabel)
               .def("Lable", &S::Lable),
           luabind::class_<M>("VornMovieCtrler")
               .def(luabind::constructor<>())
               .def("IsValid", &M::IsValid)
               .def("GetTime", &M::GetTime)
               .def("SetTime", &M::SetTime)
               .def("Play", &M::Play)
               .def("Record", &M::Record)
               .def("Suspend", &M::Suspend)
               .def("Resume", &M::Resume)
               .def("RecordNewDialog", &M::RecordNewDialog)
               .def("RecordNewAction", &M::RecordNewAction)
               .def("RecordNewAction", &M::RecordNewActionAt)
               .def("GetOffsetPosition", &M::GetOffsetPosition,
                    pure_out_value(_2) + pure_out_value(_3) + pure_out_value(_4))
               .def("SetOffsetPosition", &M::SetOffsetPosition)
               .def("SaveMovie", &M::SaveMovie)
               .def("LoadMovie", &M::LoadMovie);
}

} // namespace VornScripting
