#pragma once

#include <functional>
#include <string>
#include <vector>

namespace VornEngine
{

class CKRTRuntime;

// A script queued by the scene root (object scripts) or the GUI root (control scripts).
struct CQueuedScript
{
    std::string sensorName; // the object's or control's name
    std::string file;
    std::string code;
};

// The per-frame driver of scripts: the game-loop file every half second, the pending scene
// events, the queued object and GUI scripts, then the runtime's pump and the environment
// simulator's network step. The engine object owns it and calls FrameMove in the
// "Script&Net FrameMove" step.
class CAISimulator
{
public:
    CAISimulator();
    ~CAISimulator();
    CAISimulator(const CAISimulator&) = delete;
    CAISimulator& operator=(const CAISimulator&) = delete;

    // The simulator the engine made last (null before and after); scripts reach it here.
    static CAISimulator* GetCurrent();

    void SetGameLoopFile(const std::string& file) { m_gameLoopFile = file; }
    const std::string& GetGameLoopFile() const { return m_gameLoopFile; }
    void SetGameLoopInterval(float seconds) { m_interval = seconds; }
    float GetGameLoopInterval() const { return m_interval; }

    void ActivateScript(const std::string& file, const std::string& code);
    void LoadScript(const std::string& file, bool force);
    void ActivateShareScript(const std::string& code);
    void CleanUp();
    void FrameMove(float elapsedSeconds);

    // Sources of queued scripts: each call hands over (and forgets) what its root queued.
    using ScriptSource = std::function<void(std::vector<CQueuedScript>& out)>;
    void SetObjectScriptSource(ScriptSource source) { m_objectScripts = std::move(source); }
    void SetGuiScriptSource(ScriptSource source) { m_guiScripts = std::move(source); }
    // The current world's script sandbox (a neuron file name), or "".
    void SetSandboxSource(std::function<std::string()> source) { m_sandbox = std::move(source); }

    // "sensor_name = \"<name>\";" + code, the name written as a quoted string.
    static std::string SensorCode(const std::string& sensorName, const std::string& code);

private:
    std::string m_gameLoopFile = "(gl)script/gameinterface.lua";
    float m_interval = 0.5f;
    float m_accumulator = 0.0f;
    CKRTRuntime* m_runtime;
    ScriptSource m_objectScripts;
    ScriptSource m_guiScripts;
    std::function<std::string()> m_sandbox;
};

} // namespace VornEngine
