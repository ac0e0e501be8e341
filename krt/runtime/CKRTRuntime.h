#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "krt/messages/CKRTMessageQueue.h"
#include "krt/runtime/CKRTRuntimeState.h"

struct lua_State;

namespace VornEngine
{

class IKRTNetworkLayer;
class IKRTSimulatorLink;
class CKRTWebService;

struct KRTTimer
{
    std::string file;
    std::string code;
    int periodMs = 0;
    uint32_t lastFire = 0;
    bool fired = false; // a new timer fires at the first pump, whatever the clock reads
};

// Runs Lua script files and delivers activations to them. Activations are never run at the
// call site: they become messages that FrameMove drains, so a script that activates another
// file sees it run later in the same pump. The same pump fires timers and turns network and
// connection events into activations and scene events.
class CKRTRuntime
{
public:
    static CKRTRuntime& GetInstance();

    // Registers modules on a state; called on the main state and on every neuron state.
    using StateRegistrar = void (*)(lua_State* L);
    // Installs the script API's registration. It runs at once on the states that exist and
    // on every state made later.
    void SetApiRegistrar(StateRegistrar registrar);

    void CreateMainState();
    lua_State* GetMainState() const { return m_mainState.GetState(); }
    // Releases everything: states, loaded files, stacks, timers are kept (process-wide).
    void Cleanup();

    // Files and loading.
    int LoadFile(const std::string& relativePath, bool force);
    int Load(const std::string& name, bool force);
    void LoadInState(lua_State* L, const std::string& name, bool force);
    void DoFile(const std::string& stateName, const std::string& file);
    bool IsFileLoaded(const std::string& relativePath) const;

    // Activation.
    void Activate(const std::string& file, const std::string& code, int channel = 0,
                  int priority = 2, int reliability = 3);
    bool ActivateFile(const std::string& file, const std::string& code);
    // The main loop's and the timers' activations: a queue of their own that the pump runs
    // first and that script traffic never trims. Names of plug-ins, web services and other
    // hosts go the way of Activate.
    void ActivateFromEngine(const std::string& file, const std::string& code);
    bool CallActivateFunction();
    // Runs text in a state (null: the main state). Length 0 means up to the first NUL, at
    // most 4095 characters. Answers 0.
    int DoString(lua_State* L, const char* text, size_t length = 0);
    void PushFileName(const std::string& name) { m_fileStack.push_back(name); }
    void PopFileName();
    const std::string& GetFileName() const;

    // One pump, once per simulation step.
    void FrameMove();

    // Neuron files: separate states, one per file.
    lua_State* CreateNeuronFile(const std::string& name);
    bool ActivateNeuronFile(const std::string& name, const std::string& code);
    // The name is forgotten at once; the state closes at the next pump, so code that deletes
    // the state it runs in returns safely.
    bool DeleteNeuronFile(const std::string& name);
    void DoNeuronSCode(const std::string& name, const char* code, size_t length = 0);
    bool HasNeuronFile(const std::string& name) const;

    // Timers run in ascending id order on a 32-bit millisecond clock. SetTimer answers true
    // when the timer was set.
    bool SetTimer(int id, float seconds, const char* callback);
    bool KillTimer(int id);
    const std::map<int, KRTTimer>& GetTimers() const { return m_timers; }
    void SetClock(std::function<uint32_t()> clock);

    // Channels.
    void SetDefaultChannel(int channel) { m_defaultChannel = channel; }
    int GetDefaultChannel() const { return m_defaultChannel; }
    void SetChannelProperty(int channel, int priority, int reliability);
    void GetChannelProperty(int channel, int* priority, int* reliability) const;
    void ResetChannelProperties();

    // Source of the message being handled.
    const std::string& GetSourceName() const { return m_sourceName; }
    void SetSourceName(const std::string& name) { m_sourceName = name; }

    // Network.
    void SetNetworkLayer(IKRTNetworkLayer* layer);
    IKRTNetworkLayer* GetNetworkLayer() const { return m_network; }
    CKRTLocalNetworkLayer& GetLocalNetworkLayer() { return m_localLayer; }
    void EnableNetwork(bool on, const char* name, const char* password);
    void SetSimulatorLink(IKRTSimulatorLink* link) { m_simulator = link; }
    IKRTSimulatorLink* GetSimulatorLink() const { return m_simulator; }
    // Handles one message as the pump does (network layers call nothing else).
    void DispatchMessage(const KRTNetMessage& message);

    // Web service: file names starting with "http" are addresses; the message text is POSTed.
    void RegisterWSCallBack(const std::string& file, const std::string& code);
    void UnregisterWSCallBack(const char* file);
    std::string GetWSCallBack(const std::string& file) const;
    void AsyncDownload(const char* url, const char* file, const char* callbackFile,
                       const char* code);
    void CancelDownload(const char* url);
    int Download(const char* url, const char* file, const char* callbackFile, const char* code);
    CKRTWebService& GetWebService();

    // Messages handled in one pump at most; the rest wait for the next pump.
    static constexpr int kMaxMessagesPerPump = 65536;

private:
    CKRTRuntime();
    ~CKRTRuntime();
    bool SetupState(CKRTRuntimeState& state);
    void OnActivateMessage(const KRTNetMessage& message);
    void OnLocalActivateMessage(const KRTNetMessage& message);
    void FireConnectionEvent(int type, const std::string& body, bool withText);
    void ActivateWebService(const std::string& file, const std::string& code);
    int RunFileIn(lua_State* L, const std::string& relativePath, const std::string& chunk);

    std::vector<std::unique_ptr<CKRTRuntimeState>> m_neuronStates;
    std::map<std::string, CKRTRuntimeState*> m_neuronNames;
    std::vector<std::unique_ptr<CKRTRuntimeState>> m_deletedStates;
    CKRTRuntimeState m_mainState;
    std::unordered_map<std::string, int> m_loadedFiles;
    std::deque<std::string> m_fileStack;
    std::map<int, KRTTimer> m_timers;
    struct EngineActivation
    {
        std::string file;
        std::string code;
    };
    std::vector<EngineActivation> m_engineActivations;
    std::string m_sourceName;
    CKRTLocalNetworkLayer m_localLayer;
    IKRTNetworkLayer* m_network = nullptr;
    IKRTSimulatorLink* m_simulator = nullptr;
    int m_defaultChannel = 0;
    struct Channel
    {
        int priority = 2;
        int reliability = 3;
    };
    Channel m_channels[16];
    std::map<std::string, std::string> m_wsCallbacks;
    std::unique_ptr<CKRTWebService> m_webService;
    std::function<uint32_t()> m_clock;
    StateRegistrar m_registrar = nullptr;
};

} // namespace VornEngine
