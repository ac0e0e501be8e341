/*
 * Runs scripts in Lua states and turns activations into calls of script functions. Activate packs
 * a request into a message for the network layer; FrameMove takes messages back from that layer,
 * dispatches them by type and calls the function found under the file's name in the Lua table
 * __act. Activations from timers and the engine wait in a list of their own, which FrameMove
 * empties before it turns to the messages. The file name stack holds the current file, so each
 * push needs its pop. Neuron files have Lua states of their own beside the main one.
 */
#include "krt/runtime/CKRTRuntime.h"

#include <chrono>
#include <cstring>
#include <lua5.2/lua.hpp>

#include "core/plugins/PluginManager.h"
#include "krt/ai/CSceneEventRegistry.h"
#include "krt/messages/ActivationBody.h"
#include "krt/messages/IKRTNetworkLayer.h"
#include "krt/runtime/CKRTFileName.h"
#include "krt/runtime/IKRTSimulatorLink.h"
#include "krt/runtime/KRTBaseApi.h"
#include "krt/runtime/KRTScriptFile.h"
#include "krt/scode/SCodeCheck.h"
#include "krt/scode/SCodeSerializer.h"
#include "krt/webservice/CKRTWebService.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
// The cast to 32 bits wraps after about 49.7 days. The timer test in FrameMove allows for a clock
// value that is smaller than the last one.
uint32_t SystemMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Calls the value on top when it is a function, with no arguments and no results, reporting
// errors. False only when the call raised an error. Leaves the stack to the caller.
bool CallIfFunction(lua_State* L)
{
    if (!lua_isfunction(L, -1))
        return true;
    int status = KRTProtectedCall(L, 0, 0);
    KRTReportError(L, status);
    return status == LUA_OK;
}

// The caller's minLength, 4 or 5, also keeps size() - 3 from going below zero. The comparison is
// case-sensitive.
bool EndsWithDll(const std::string& path, size_t minLength)
{
    return path.size() > minLength && path.compare(path.size() - 3, 3, "dll") == 0;
}

} // namespace

CKRTRuntime& CKRTRuntime::GetInstance()
{
    static CKRTRuntime runtime;
    return runtime;
}

// The network pointer starts at the built-in local layer, so activations have somewhere to go
// before another layer is set.
CKRTRuntime::CKRTRuntime() : m_network(&m_localLayer), m_clock(SystemMilliseconds)
{
    ResetChannelProperties();
    CreateMainState();
    m_sourceName.clear();
}

CKRTRuntime::~CKRTRuntime()
{
    Cleanup();
}

// The registrar may still be null here, as it is for the main state made in the constructor.
// SetApiRegistrar catches up on states that exist by then.
bool CKRTRuntime::SetupState(CKRTRuntimeState& state)
{
    if (!state.Create())
        return false;
    lua_State* L = state.GetState();
    RegisterKrtBaseApi(L);
    if (m_registrar != nullptr)
        m_registrar(L);
    return true;
}

// Registers in the states that exist now, and SetupState does it for those made later. Null only
// stops later registration; what was registered stays in its state.
void CKRTRuntime::SetApiRegistrar(StateRegistrar registrar)
{
    m_registrar = registrar;
    if (registrar == nullptr)
        return;
    if (m_mainState.GetState() != nullptr)
        registrar(m_mainState.GetState());
    for (auto& state : m_neuronStates)
        if (state->GetState() != nullptr)
            registrar(state->GetState());
}

void CKRTRuntime::CreateMainState()
{
    if (m_mainState.GetState() != nullptr)
        return;
    if (!SetupState(m_mainState))
        OutputLog("failed to create glia file runtime state \n");
}

void CKRTRuntime::Cleanup()
{
    m_webService.reset();
    m_mainState.Close();
    // The names map holds plain pointers to the states that m_neuronStates owns, so it is emptied
    // first.
    m_neuronNames.clear();
    m_neuronStates.clear();
    m_deletedStates.clear();
    m_loadedFiles.clear();
    m_fileStack.clear();
}

// ---- files ----

int CKRTRuntime::RunFileIn(lua_State* L, const std::string& relativePath, const std::string& chunk)
{
    // The name is pushed before the chunk runs, so that code asking for the current file during
    // loading gets this one.
    PushFileName(relativePath);
    // Lua takes a leading '@' as the mark of a file name, so errors read "script/a.lua:3:" and so
    // on.
    std::string chunkName = "@" + relativePath;
    int status = KRTLoadText(L, chunk.data(), chunk.size(), chunkName.c_str());
    // The chunk's results stay on the stack, so callers save the top before and restore it after.
    if (status == LUA_OK)
        status = KRTProtectedCall(L, 0, LUA_MULTRET);
    KRTReportError(L, status);
    PopFileName();
    return status;
}

int CKRTRuntime::LoadFile(const std::string& relativePath, bool force)
{
    lua_State* L = m_mainState.GetState();
    if (L == nullptr)
        return 0;
    bool loaded = IsFileLoaded(relativePath);
    if (loaded && !force)
        return 0;
    std::string text;
    if (!ReadKRTScriptFile(relativePath, text))
    {
        LogWithText("warning: unable to open script file ", relativePath, "\r\n");
        return 0;
    }
    // Marked before it runs, so a script that loads itself, or two that load each other, do not
    // recurse. A file that cannot be read stays unmarked and is tried again on the next call.
    if (!loaded)
        m_loadedFiles[relativePath] = 1;
    int top = lua_gettop(L);
    RunFileIn(L, relativePath, text);
    lua_settop(L, top);
    return 0;
}

int CKRTRuntime::Load(const std::string& name, bool force)
{
    CKRTFileName parsed = CKRTFileName::Parse(name);
    if (EndsWithDll(parsed.relativePath, 5))
    {
        const std::string& path = parsed.relativePath;
        CPluginManager* plugins = CPluginManager::GetInstance();
        if (path[path.size() - 5] == '*')
            plugins->LoadAllDLLinDir(name);
        else
            plugins->LoadDLL(std::string(), name);
        return 0;
    }
    return LoadFile(parsed.relativePath, force);
}

void CKRTRuntime::LoadInState(lua_State* L, const std::string& name, bool force)
{
    if (L == nullptr || L == m_mainState.GetState())
    {
        Load(name, force);
        return;
    }
    CKRTFileName parsed = CKRTFileName::Parse(name);
    int top = lua_gettop(L);
    // Each other state records its loaded files in its own "__files" table, since m_loadedFiles
    // speaks for the main state only.
    PushGlobalTable(L, "__files");
    lua_getfield(L, -1, parsed.relativePath.c_str());
    bool present = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (!present)
    {
        // Set before the script runs, so a file that loads itself in this state finds itself
        // present and stops there.
        lua_pushboolean(L, 1);
        lua_setfield(L, -2, parsed.relativePath.c_str());
    }
    lua_settop(L, top);
    if (present && !force)
        return;
    std::string text;
    if (!ReadKRTScriptFile(parsed.relativePath, text))
        return;
    DoString(L, text.data(), text.size());
}

void CKRTRuntime::DoFile(const std::string& stateName, const std::string& file)
{
    if (stateName.empty())
    {
        LoadFile(CKRTFileName::Parse(file).relativePath, true);
        return;
    }
    // A neuron state must already exist. Unlike ActivateNeuronFile, this does not create one for
    // an unknown name.
    auto it = m_neuronNames.find(stateName);
    if (it == m_neuronNames.end() || it->second->GetState() == nullptr)
        return;
    std::string text;
    if (ReadKRTScriptFile(CKRTFileName::Parse(file).relativePath, text))
        DoString(it->second->GetState(), text.data(), text.size());
}

bool CKRTRuntime::IsFileLoaded(const std::string& relativePath) const
{
    return m_loadedFiles.count(relativePath) != 0;
}

// ---- activation ----

void CKRTRuntime::Activate(const std::string& file, const std::string& code, int channel,
                           int priority, int reliability)
{
    // Tested before parsing, because CKRTFileName::Parse would take the "http" before the colon
    // for a destination.
    if (file.compare(0, 4, "http") == 0)
    {
        ActivateWebService(file, code);
        return;
    }
    CKRTFileName parsed = CKRTFileName::Parse(file);
    if (EndsWithDll(parsed.relativePath, 4))
    {
        CPluginManager* plugins = CPluginManager::GetInstance();
        // Looks for a plug-in that is already there, by file and then by name, and loads the
        // library only when both fail.
        DllPlugInEntity* entity = plugins->GetPluginEntity(file);
        if (entity == nullptr)
            entity = plugins->GetEntityByName(file);
        if (entity == nullptr)
            entity = plugins->LoadDLL(std::string(), file);
        if (entity != nullptr)
            entity->Activate(1, const_cast<char*>(code.c_str()));
        return;
    }
    ActivationBody body;
    body.file = std::move(parsed.relativePath);
    // The activation still goes out when the code is too long, only with an empty code. A length
    // equal to the limit is already too long.
    if (code.size() >= kMaxSCodeLength)
        OutputLog("warning: scode length is longer than %d, KRT file is sent, but sCode is "
                  "not.\r\n",
                  static_cast<int>(kMaxSCodeLength));
    else
        body.code = code;
    auto message = std::make_unique<KRTNetMessage>();
    // Even an activation for this process goes through the layer's queue and is not called here. A
    // script that activates itself therefore runs again from the message loop instead of
    // recursing.
    if (parsed.global)
    {
        body.id = KRT_MSG_LOCAL_ACTIVATE;
        body.activate = true;
        message->type = KRT_MSG_LOCAL_ACTIVATE;
        WriteActivationBody(body, *message);
        m_network->SendMessage(std::move(message), 0, 2, 3);
        return;
    }
    // The id in the body repeats the message type, and the receiving side's CheckRemoteActivation
    // refuses a body with another id.
    body.id = KRT_MSG_ACTIVATE;
    message->type = KRT_MSG_ACTIVATE;
    message->SetDestination(parsed.destination.c_str(), false, nullptr);
    WriteActivationBody(body, *message);
    m_network->SendMessage(std::move(message), channel, priority, reliability);
}

void CKRTRuntime::ActivateFromEngine(const std::string& file, const std::string& code)
{
    CKRTFileName parsed = CKRTFileName::Parse(file);
    // Web addresses, plug-ins and names meant for another user take the normal route. What remains
    // runs in the main state and goes into the engine's own list, where the limit of the message
    // queue cannot drop it.
    if (file.compare(0, 4, "http") == 0 || EndsWithDll(parsed.relativePath, 4) ||
        (!parsed.global && !parsed.destination.empty()))
    {
        Activate(file, code, 0, 2, 3);
        return;
    }
    EngineActivation activation;
    activation.file = std::move(parsed.relativePath);
    if (code.size() >= kMaxSCodeLength)
        OutputLog("warning: scode length is longer than %d, KRT file is sent, but sCode is "
                  "not.\r\n",
                  static_cast<int>(kMaxSCodeLength));
    else
        activation.code = code;
    m_engineActivations.push_back(std::move(activation));
}

bool CKRTRuntime::ActivateFile(const std::string& file, const std::string& code)
{
    // The file must already be a bare relative path, as Parse returns it, since it is the key in
    // both m_loadedFiles and __act.
    if (!IsFileLoaded(file))
        LoadFile(file, false);
    // Runs before the file's function so that the function finds the globals the code sets, such
    // as msg. Length 0 makes DoString measure the text. An error in the code does not stop the
    // activation.
    DoString(nullptr, code.c_str(), 0);
    PushFileName(file);
    bool result = CallActivateFunction();
    PopFileName();
    return result;
}

// Returns false only without a main state or when the called function raises an error. A missing
// __act table or a file without an entry counts as success.
bool CKRTRuntime::CallActivateFunction()
{
    lua_State* L = m_mainState.GetState();
    if (L == nullptr)
        return false;
    int top = lua_gettop(L);
    bool result = true;
    lua_getglobal(L, "__act");
    if (lua_istable(L, -1))
    {
        const std::string& file = GetFileName();
        // Lua gets its own copy of the name before the call. The function may load files and so
        // change the stack that the reference points into.
        lua_pushlstring(L, file.data(), file.size());
        lua_rawget(L, -2);
        result = CallIfFunction(L);
    }
    lua_settop(L, top);
    return result;
}

// Runs text in the given state, or in the main one for null. It returns 0 whatever happens, so
// errors show up only in the log.
int CKRTRuntime::DoString(lua_State* L, const char* text, size_t length)
{
    if (L == nullptr)
        L = m_mainState.GetState();
    if (L == nullptr || text == nullptr || text[0] == '\0')
        return 0;
    // Zero means NUL-terminated text of unknown length, and only then does the limit apply. Script
    // files pass their size and may be longer.
    if (length == 0)
    {
        length = strnlen(text, kMaxSCodeLength);
        if (length >= kMaxSCodeLength)
        {
            OutputLog("warning: sCode exceed the length limit of %d\r\n",
                      static_cast<int>(kMaxSCodeLength));
            LogWithText("Error in sCode:", std::string(text, length), "\r\n");
            return 0;
        }
    }
    int top = lua_gettop(L);
    // A leading '=' makes Lua show the rest of the chunk name as it stands, so errors begin with
    // "(sCode)".
    int status = KRTLoadText(L, text, length, "=(sCode)");
    if (status == LUA_OK)
        status = KRTProtectedCall(L, 0, LUA_MULTRET);
    if (status != LUA_OK)
    {
        KRTReportError(L, status);
        LogWithText("Error in sCode:", std::string(text, length), "\r\n");
    }
    lua_settop(L, top);
    return 0;
}

void CKRTRuntime::PopFileName()
{
    if (!m_fileStack.empty())
        m_fileStack.pop_back();
}

// The reference is good only until the next push or pop. With no current file it refers to a
// static empty string.
const std::string& CKRTRuntime::GetFileName() const
{
    static const std::string none;
    return m_fileStack.empty() ? none : m_fileStack.back();
}

// ---- pump ----

void CKRTRuntime::FrameMove()
{
    // The pump never runs inside a script, so deleted neuron states can close here.
    m_deletedStates.clear();
    // Read once, so that all timers in this pass are compared with the same time.
    uint32_t now = m_clock();
    // Walked by id: what an activation runs at once (a plug-in, a failed web service's
    // callback) may set or kill timers.
    for (auto it = m_timers.begin(); it != m_timers.end();)
    {
        const int id = it->first;
        KRTTimer& timer = it->second;
        uint32_t passed = now - timer.lastFire;
        // Fires on the first pass, when the period is over, or when the clock has wrapped. With a
        // period of 500 and a last fire at 1000, a pass at 1600 fires once and the next is due at
        // 2100: lost time is not made up.
        if (!timer.fired || passed >= static_cast<uint32_t>(timer.periodMs) || now < timer.lastFire)
        {
            timer.lastFire = now;
            timer.fired = true;
            // Copies are needed because the activation may kill or replace this timer, which would
            // change or end what the reference points to.
            const std::string file = timer.file;
            const std::string code = timer.code;
            ActivateFromEngine(file, code);
        }
        // Finds the next larger id even if this timer is gone: after timer 3 has killed itself,
        // the walk goes on with 4 or whatever follows.
        it = m_timers.upper_bound(id);
    }
    // The main loop and the timers first, whatever scripts have queued.
    std::vector<EngineActivation> engine;
    // Swapping first keeps the loop's list fixed. What these activations add to
    // m_engineActivations waits for the next frame.
    engine.swap(m_engineActivations);
    for (const EngineActivation& activation : engine)
    {
        // DispatchMessage leaves the last sender's name behind, and an engine activation has no
        // sender.
        m_sourceName.clear();
        ActivateFile(activation.file, activation.code);
    }
    if (m_webService)
        m_webService->FrameMove();
    for (int handled = 0; m_network != nullptr; ++handled)
    {
        // Tested before a message is taken, so the one beyond the limit stays in the layer and is
        // not lost.
        if (handled == kMaxMessagesPerPump)
        {
            OutputLog("warning: more than %d script messages in one frame; the rest wait for "
                      "the next frame.\r\n",
                      kMaxMessagesPerPump);
            break;
        }
        // Remembered because a script may switch the layer while its message is handled. The loop
        // then stops, and the new layer is first read in the next frame.
        IKRTNetworkLayer* layer = m_network;
        KRTNetMessagePtr message = layer->GetNextMessage();
        if (!message)
            break;
        DispatchMessage(*message);
        if (m_network != layer)
            break;
    }
    if (m_network != nullptr)
        if (const size_t dropped = m_network->TakeDroppedMessages())
            OutputLog("warning: %zu script messages were dropped in this frame: at most %d wait "
                      "at a time. A script that activates more than it handles loses the "
                      "oldest.\r\n",
                      dropped, static_cast<int>(CKRTMessageQueue::kLimit));
}

void CKRTRuntime::DispatchMessage(const KRTNetMessage& message)
{
    // strnlen stops at the size of the field, so a source that fills it without a NUL is still
    // read within bounds.
    m_sourceName.assign(message.source, strnlen(message.source, KRTNetMessage::kIdSize));
    std::string text;
    // The types below this one have structured bodies that their handlers read themselves; the
    // rest carry plain text.
    if (message.type >= KRT_MSG_LOGIN_ACCEPTED)
        text = message.BodyText();
    switch (message.type)
    {
    case KRT_MSG_ACTIVATE:
        OnActivateMessage(message);
        break;
    case KRT_MSG_LOCAL_ACTIVATE:
        OnLocalActivateMessage(message);
        break;
    case KRT_MSG_BROADCAST:
        // The first body byte tells what a broadcast holds. Anything but an activation or
        // simulator data is ignored, and simulator data is too when no simulator is linked.
        if (message.bodyLength > 0 && message.body[0] == KRT_MSG_ACTIVATE)
            OnActivateMessage(message);
        else if (message.bodyLength > 0 && message.body[0] == kBroadcastSimulatorData &&
                 m_simulator != nullptr)
            m_simulator->ReceiveMessage(message);
        break;
    case KRT_MSG_CHAT:
        if (m_simulator != nullptr)
            m_simulator->ReceiveMessage(message);
        break;
    case KRT_MSG_LOGIN_ACCEPTED:
        LogWithText("ID_ACCOUNT_LOGIN_ACCEPTED: ", text, " has been accepted \r\n");
        FireConnectionEvent(message.type, text, true);
        break;
    case KRT_MSG_LOGIN_DENIED:
        LogWithText("ID_ACCOUNT_LOGIN_DENIED: ", text, " has been denied \r\n");
        FireConnectionEvent(message.type, text, false);
        break;
    case KRT_MSG_ALREADY_LOGIN:
        FireConnectionEvent(message.type, text, true);
        break;
    case KRT_MSG_RECEPTOR_CONNECTED:
        LogWithText("ID_NEW_RECEPTOR_CONNECT: ", text, " is accepted.\r\n");
        FireConnectionEvent(message.type, text, true);
        break;
    case KRT_MSG_CENTER_LOST:
        LogWithText("ID_RECEPTOR_USER_LOST: ", text, " \r\n");
        // The simulator is told before the event fires, so scripts that handle the event run after
        // it has reacted.
        if (m_simulator != nullptr)
            m_simulator->ReceptorUserLost(text);
        FireConnectionEvent(message.type, text, true);
        break;
    case KRT_MSG_USER_LOST:
        LogWithText("ID_CENTER_USER_LOST: ", text, " is lost.\r\n");
        if (m_simulator != nullptr)
            m_simulator->RemoveUser(text);
        FireConnectionEvent(message.type, text, true);
        break;
    default:
        break;
    }
}

void CKRTRuntime::FireConnectionEvent(int type, const std::string& body, bool withText)
{
    CSceneEvent event;
    event.type = type;
    event.id = -1;
    // The text is script source, of the form pkg={username=...};, so the name goes through
    // QuoteSCodeString before it is put in. A denied login passes false and leaves the text empty.
    if (withText)
        event.text = "pkg={username=" + QuoteSCodeString(body) + "};";
    CSceneEventRegistry::GetInstance().FireNetworkEvent(event);
}

void CKRTRuntime::OnActivateMessage(const KRTNetMessage& message)
{
    ActivationBody body;
    if (!ReadActivationBody(message.body.get(), message.bodyLength, body))
    {
        LogWithText("warning: a malformed activation message from ", message.source,
                    " is dropped.\r\n");
        return;
    }
    // A non-empty source counts as foreign even without the remote flag. Only a message with
    // neither may carry code that is more than data.
    bool fromElsewhere = message.remote || message.source[0] != '\0';
    // ActivateFile runs the code as Lua in the main state, so code from elsewhere may only be
    // plain data.
    if (fromElsewhere && !body.code.empty() && !IsSCodePureData(body.code))
    {
        LogWithText("Security Alert: sCode from ", message.source,
                    " is not pure data. Activation is canceled. See below:\r\n");
        WriteLogText(body.code.c_str());
        OutputLog("\r\n");
        return;
    }
    ActivateFile(body.file, body.code);
}

void CKRTRuntime::OnLocalActivateMessage(const KRTNetMessage& message)
{
    // Needed because the code below runs without the pure data check of OnActivateMessage.
    if (message.remote)
    {
        LogWithText("Security Alert: a local activation arrived from ", message.source,
                    ". It is dropped.\r\n");
        return;
    }
    ActivationBody body;
    if (!ReadActivationBody(message.body.get(), message.bodyLength, body))
    {
        OutputLog("warning: a malformed local activation message is dropped.\r\n");
        return;
    }
    // Without the activate flag the message only asks for the file to be loaded, and a file that
    // is loaded already is left alone.
    if (body.activate)
    {
        ActivateFile(body.file, body.code);
        return;
    }
    if (IsFileLoaded(body.file))
        return;
    std::string text;
    if (!ReadKRTScriptFile(body.file, text))
        return;
    // Marked before running for the same reason as in LoadFile: a script that asks for itself must
    // not start again.
    m_loadedFiles[body.file] = 1;
    lua_State* L = m_mainState.GetState();
    if (L == nullptr)
        return;
    int top = lua_gettop(L);
    RunFileIn(L, body.file, text);
    lua_settop(L, top);
}

// ---- neuron files ----

lua_State* CKRTRuntime::CreateNeuronFile(const std::string& name)
{
    // The key is the name as given, not the parsed path, so two spellings of one file get two
    // states.
    auto it = m_neuronNames.find(name);
    if (it != m_neuronNames.end())
        return it->second->GetState();
    auto state = std::make_unique<CKRTRuntimeState>();
    if (!SetupState(*state))
        return nullptr;
    lua_State* L = state->GetState();
    // Entered before the script runs, so a script that creates itself gets this state back. The
    // plain pointer stays good after the move below, since only the ownership moves.
    m_neuronNames[name] = state.get();
    m_neuronStates.push_back(std::move(state));
    std::string relativePath = CKRTFileName::Parse(name).relativePath;
    std::string text;
    if (ReadKRTScriptFile(relativePath, text))
    {
        int top = lua_gettop(L);
        RunFileIn(L, relativePath, text);
        lua_settop(L, top);
    }
    else
    {
        // The state is kept and returned even without its file, so the name exists from now on and
        // code can be run in it.
        LogWithText("warning: unable to open neuron file ", name, "\r\n");
    }
    return L;
}

// Creates the state on first use and then calls its global "activate", not an entry of __act. The
// second argument is ignored, and a state that cannot be created gives true.
bool CKRTRuntime::ActivateNeuronFile(const std::string& name, const std::string&)
{
    lua_State* L = CreateNeuronFile(name);
    if (L == nullptr)
        return true;
    int top = lua_gettop(L);
    bool result = true;
    lua_getglobal(L, "activate");
    result = CallIfFunction(L);
    lua_settop(L, top);
    return result;
}

bool CKRTRuntime::DeleteNeuronFile(const std::string& name)
{
    auto it = m_neuronNames.find(name);
    if (it == m_neuronNames.end())
        return false;
    CKRTRuntimeState* state = it->second;
    m_neuronNames.erase(it);
    for (auto s = m_neuronStates.begin(); s != m_neuronStates.end(); ++s)
        if (s->get() == state)
        {
            // Not closed here, because the script that asks for this may be running in that very
            // state. FrameMove closes it later, and the name is free again at once.
            m_deletedStates.push_back(std::move(*s));
            m_neuronStates.erase(s);
            break;
        }
    return true;
}

void CKRTRuntime::DoNeuronSCode(const std::string& name, const char* code, size_t length)
{
    auto it = m_neuronNames.find(name);
    if (it != m_neuronNames.end() && it->second->GetState() != nullptr)
        DoString(it->second->GetState(), code, length);
}

bool CKRTRuntime::HasNeuronFile(const std::string& name) const
{
    return m_neuronNames.count(name) != 0;
}

// ---- timers and channels ----

bool CKRTRuntime::SetTimer(int id, float seconds, const char* callback)
{
    if (id <= 0 || callback == nullptr)
        return false;
    KRTTimer timer;
    SplitScriptReference(std::string(callback), timer.file, timer.code);
    // The cast cuts off the fraction, so 0.5 seconds become 499 ms. Setting an id that exists
    // replaces its timer.
    timer.periodMs = static_cast<int>(seconds * 999.99994f);
    timer.lastFire = 0;
    m_timers[id] = timer;
    return true;
}

bool CKRTRuntime::KillTimer(int id)
{
    if (id < 1)
        return false;
    // Erasing an unknown id does nothing, so the result says only that the id was in range.
    m_timers.erase(id);
    return true;
}

void CKRTRuntime::SetClock(std::function<uint32_t()> clock)
{
    // An empty function brings back the system clock, so m_clock can always be called.
    m_clock = clock ? std::move(clock) : std::function<uint32_t()>(SystemMilliseconds);
}

void CKRTRuntime::SetChannelProperty(int channel, int priority, int reliability)
{
    if (channel < 0 || channel >= 16)
        return;
    m_channels[channel].priority = priority;
    m_channels[channel].reliability = reliability;
}

void CKRTRuntime::GetChannelProperty(int channel, int* priority, int* reliability) const
{
    // The outputs stay untouched for a channel outside 0 to 15, so callers should set them
    // beforehand.
    if (channel < 0 || channel >= 16)
        return;
    if (priority != nullptr)
        *priority = m_channels[channel].priority;
    if (reliability != nullptr)
        *reliability = m_channels[channel].reliability;
}

void CKRTRuntime::ResetChannelProperties()
{
    // All 16 channels get the common values first, then three get their own reliability. The
    // reverse order would overwrite those three.
    for (Channel& channel : m_channels)
        channel = Channel{2, 3};
    m_channels[1] = Channel{2, 1};
    m_channels[14] = Channel{2, 2};
    m_channels[15] = Channel{2, 4};
}

// ---- network ----

void CKRTRuntime::SetNetworkLayer(IKRTNetworkLayer* layer)
{
    // Null brings back the local layer, so local activations keep working after a network layer is
    // taken out.
    m_network = layer != nullptr ? layer : &m_localLayer;
}

void CKRTRuntime::EnableNetwork(bool on, const char* name, const char* password)
{
    // The simulator goes standalone before the network it uses is switched off.
    if (!on && m_simulator != nullptr)
        m_simulator->SetStandalone();
    if (m_network != nullptr)
        m_network->Enable(on, name, password);
}

// ---- web service ----

void CKRTRuntime::RegisterWSCallBack(const std::string& file, const std::string& code)
{
    m_wsCallbacks[file] = code;
}

void CKRTRuntime::UnregisterWSCallBack(const char* file)
{
    // Null or an empty name removes every callback, not just one.
    if (file == nullptr || file[0] == '\0')
        m_wsCallbacks.clear();
    else
        m_wsCallbacks.erase(file);
}

std::string CKRTRuntime::GetWSCallBack(const std::string& file) const
{
    auto it = m_wsCallbacks.find(file);
    return it == m_wsCallbacks.end() ? std::string() : it->second;
}

CKRTWebService& CKRTRuntime::GetWebService()
{
    // Made on first use, so FrameMove has no web service to pump until something asks for one.
    if (!m_webService)
        m_webService = std::make_unique<CKRTWebService>();
    return *m_webService;
}

void CKRTRuntime::ActivateWebService(const std::string& file, const std::string& code)
{
    // A copy, so the callback may unregister or replace itself while it runs.
    std::string callback = GetWSCallBack(file);
    if (!GetWebService().Post(file, code, callback))
    {
        LogWithText("error: unable to activate web service file, because following web service "
                    "file can not be opened: ",
                    file, "\r\n");
        // Sets the error globals first, so that the callback below finds msg empty and msgerror
        // set. Both run at once, not through the queue.
        DoString(nullptr, "msg=nil;msgerror=1;", 0);
        if (!callback.empty())
            DoString(nullptr, callback.data(), callback.size());
    }
}

void CKRTRuntime::AsyncDownload(const char* url, const char* file, const char* callbackFile,
                                const char* code)
{
    GetWebService().AsyncDownload(url, file, callbackFile, code);
}

void CKRTRuntime::CancelDownload(const char* url)
{
    GetWebService().CancelDownload(url);
}

int CKRTRuntime::Download(const char* url, const char* file, const char* callbackFile,
                          const char* code)
{
    return GetWebService().Download(url, file, callbackFile, code);
}

} // namespace VornEngine
