/*
 * Runs scripts once per engine frame and offers the script helpers other code calls directly.
 * FrameMove collects queued scripts from two callbacks, puts the sensor name in front of each
 * script's code and hands them to the shared runtime, which it pumps last. Object scripts can be
 * diverted into the current world's sandbox, while GUI scripts run by their own file.
 */
#include "krt/ai/CAISimulator.h"

#include "krt/ai/CSceneEventRegistry.h"
#include "krt/runtime/CKRTRuntime.h"
#include "krt/runtime/IKRTSimulatorLink.h"
#include "krt/scode/SCodeSerializer.h"

namespace VornEngine
{

namespace
{
CAISimulator* g_current = nullptr;
}

CAISimulator::CAISimulator() : m_runtime(&CKRTRuntime::GetInstance())
{
    g_current = this;
}

CAISimulator::~CAISimulator()
{
    // A newer simulator may have taken over the pointer: after making A and then B, destroying A
    // must leave B current.
    if (g_current == this)
        g_current = nullptr;
}

CAISimulator* CAISimulator::GetCurrent()
{
    return g_current;
}

std::string CAISimulator::SensorCode(const std::string& sensorName, const std::string& code)
{
    return "sensor_name = " + QuoteSCodeString(sensorName) + ";" + code;
}

void CAISimulator::ActivateScript(const std::string& file, const std::string& code)
{
    m_runtime->Activate(file, code, 0, 2, 3);
}

void CAISimulator::LoadScript(const std::string& file, bool force)
{
    m_runtime->Load(file, force);
}

void CAISimulator::ActivateShareScript(const std::string& code)
{
    ActivateScript("(gl)script/share.lua", code);
}

void CAISimulator::CleanUp()
{
    m_runtime->EnableNetwork(false, nullptr, nullptr);
}

void CAISimulator::FrameMove(float elapsedSeconds)
{
    m_accumulator += elapsedSeconds;
    if (m_runtime == nullptr)
        return;
    // The timer restarts from zero, so overshoot is lost and a long frame gives one run, not
    // several. With a 0.5 interval and frames of 0.2 s, the third frame (0.6) runs the file.
    if (m_accumulator > m_interval)
    {
        m_accumulator = 0.0f;
        m_runtime->ActivateFromEngine(m_gameLoopFile, std::string());
    }
    CSceneEventRegistry::GetInstance().ProcessPendingEvents();

    std::vector<CQueuedScript> scripts;
    if (m_objectScripts)
    {
        m_objectScripts(scripts);
        std::string sandbox = m_sandbox ? m_sandbox() : std::string();
        // A named sandbox counts only if the runtime has that neuron file; otherwise each script
        // runs by its own file, which the sandbox path ignores.
        bool inSandbox = !sandbox.empty() && m_runtime->HasNeuronFile(sandbox);
        for (const CQueuedScript& script : scripts)
        {
            std::string code = SensorCode(script.sensorName, script.code);
            if (inSandbox)
                m_runtime->DoNeuronSCode(sandbox, code.data(), code.size());
            else
                ActivateScript(script.file, code);
        }
        // The GUI source fills the same vector, so leftover object scripts could run a second
        // time.
        scripts.clear();
    }
    if (m_guiScripts)
    {
        m_guiScripts(scripts);
        for (const CQueuedScript& script : scripts)
            ActivateScript(script.file, SensorCode(script.sensorName, script.code));
    }

    m_runtime->FrameMove();
    if (IKRTSimulatorLink* simulator = m_runtime->GetSimulatorLink())
        simulator->NetworkStep();
}

} // namespace VornEngine
