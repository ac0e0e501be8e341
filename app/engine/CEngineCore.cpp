/*
 * Runs the engine from start-up to shutdown: the constructor opens the archive and creates the
 * asset manager and AI simulator, InitApp binds the window and starts the subsystems, and the
 * destructor releases what the engine owns after Cleanup has emptied it. In between, FrameMove
 * advances the simulation, GUI and audio, and Render draws the result. The subsystems come from
 * EngineSubsystems and may be null, so their uses are guarded, while the simulator and asset
 * manager exist from construction to destruction. MsgProc changes the capture and mode flags that
 * FrameMove, Render and UpdateTitle go by.
 */
#include "app/engine/CEngineCore.h"

#include "core/assets/FontEntity.h"
#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/files/CFileLogger.h"
#include "core/files/CFileManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/EngineRandom.h"
#include "core/profiler/Profiler.h"
#include "core/render/RenderDeviceWrapper.h"
#include "core/report/Report.h"
#include "core/settings/VornEngineSettings.h"
#include "core/startup/BootStrapper.h"
#include "core/timing/FrameTimer.h"
#include "infocenter/config/ICConfigManager.h"
#include "infocenter/db/ICDBManager.h"
#include "krt/ai/CAISimulator.h"
#include "krt/network/KRTNetworkInstall.h"
#include "krt/runtime/CKRTRuntime.h"
#include "media/flash/CFlashTextureManager.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "models/mdx/MDXLoader.h"
#include "models/vornx/VornXLoader.h"
#include "platform/log/OutputLog.h"
#include "platform/window/Window.h"
#include "scripting/ScriptApi.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace VornEngine
{

namespace
{
// Set by the constructor and cleared by the destructor, so GetInstance returns null outside that
// span.
CEngineCore* g_engine = nullptr;
float g_blinkPhase = 0.0f;
float g_blinkValue = 0.0f;
int g_blinkFrames = 0;

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Command ids of the engine's own menu items.
enum EngineCommand : uint32_t
{
    kScreenShot = 40027,
    kBeginRecording = 40030,
    kEndRecording = 40031,
    kShowConsole = 40035,
    kDebugMode = 40037,
    kPlayMode = 40038,
    kDemoMode = 40039,
    kPauseRecording = 40045,
    kToggleGui = 40056,
    kServerModeCommand = 40059, // the class's kServerMode is the mode bit
    kAbout = 40060,
};
} // namespace

// The command line comes first because the network layer and the bootstrapper take their file
// names from it. No window is known here yet; InitApp supplies it.
CEngineCore::CEngineCore(const char* commandLine)
{
    // 1. The command line and the engine pointer.
    m_commandLine.SetCommandLine(commandLine);
    g_engine = this;
    SetEngineApp(this);
    // 2. The main archive, when it is on disk.
    const bool archive =
        CVornFile::DoesFileExist("main.zip", false) || CVornFile::DoesFileExist("main.pkg", false);
    if (archive)
        CFileManager::GetInstance()->OpenArchive("main.zip");
    Step("main archive", archive);
    // 3. The asset manager (it reads "temp/assetmap.txt").
    m_assets = std::make_unique<WorldAssetManager>();
    m_assets->AdoptFlashTextureProvider(std::make_unique<CFlashTextureManager>());
    // The loaders and the Flash provider are in place before the manager is published, so code
    // that finds it through EngineGlobals can already load these formats.
    RegisterVornXLoader();
    RegisterMdxLoader();
    RegisterStaticMeshLoader();
    EngineGlobals::SetAssetManager(m_assets.get());
    Step("asset manager", true);
    // 4. The AI simulator, over the KRT runtime whose main state gets every script module, and
    // the network layer with the configuration that "local" names.
    VornScripting::InstallScriptApi();
    m_simulator = std::make_unique<CAISimulator>();
    Step("AI simulator", true);
    InstallKRTNetworkLayer(m_commandLine.GetParam("local", "config/local.ini"));
    Step("network layer", true);
    // 5, 6. The scene root, the GUI root and the audio engine.
    Step("scene root", EngineSubsystems::Get().scene != nullptr);
    // These steps create nothing: they record whether a slot is already filled, so a subsystem
    // registered after construction shows as not built.
    Step("GUI root", EngineSubsystems::Get().gui != nullptr);
    Step("audio engine", EngineSubsystems::Get().audio != nullptr);
    // 7. Flags and the random generator.
    m_captureFlags = 0;
    m_modeFlags &= ~0xF;
    m_movieFrameRate = 20;
    m_gameEffectSet = 0;
    EngineRandom::Seed(static_cast<uint32_t>(std::time(nullptr)));
    // 8. The bootstrapper names the main-loop script.
    CBootStrapper& boot = CBootStrapper::GetInstance();
    const char* bootFile = m_commandLine.GetParam("bootstrapper");
    const bool booted = boot.LoadFromFile(bootFile ? bootFile : "");
    if (booted && !boot.GetMainLoopFile().empty())
        m_simulator->SetGameLoopFile(boot.GetMainLoopFile());
    Step("bootstrapper", booted);
}

CEngineCore::~CEngineCore()
{
    if (EngineGlobals::GetMainWindow() == m_mainWindow)
        EngineGlobals::SetMainWindow(nullptr);
    // The asset manager writes "temp/assetmap.txt" back as it goes.
    EngineGlobals::SetAssetManager(nullptr);
    // The global pointer is cleared first so that nothing reaches the manager through it during
    // destruction. The simulator goes next, before the KRT runtime it works over.
    m_assets.reset();
    m_simulator.reset();
    CKRTRuntime::GetInstance().Cleanup();
    CFileLogger* files = CFileLogger::GetInstance();
    if (files->IsEnabled())
    {
        files->SetEnabled(false);
        files->SaveLog("temp/filelog.txt");
    }
    // What static objects log as the process ends (plug-ins unloading) goes after the
    // session's log instead of emptying it.
    KeepLogOnReopen();
    CloseLogFile();
    SetEngineApp(nullptr);
    g_engine = nullptr;
}

CEngineCore* CEngineCore::GetInstance()
{
    return g_engine;
}

void CEngineCore::Step(const char* name, bool live)
{
    // A step that is not live keeps its place in the trace: Step("ocean", false) adds "ocean (not
    // built)".
    m_trace.push_back(live ? std::string(name) : std::string(name) + " (not built)");
}

HRESULT CEngineCore::CheckDeviceCaps(IRenderSystem* system, const DeviceCaps& caps,
                                     uint32_t behaviour, PixelFormat adapterFormat,
                                     PixelFormat backBufferFormat)
{
    RenderDeviceWrapper::GetInstance().SetRenderSystem(system);
    if (behaviour & CREATE_PUREDEVICE)
        return E_FAIL;
    if (system && RenderFailed(system->CheckDeviceFormat(caps.adapterOrdinal, caps.deviceType,
                                                         adapterFormat, USAGE_RENDERTARGET,
                                                         ResourceKind::Surface, backBufferFormat)))
        return E_FAIL;
    if (caps.textureCaps & (TEXTURECAPS_ALPHA | 0x80))
        return S_OK;
    // A device below this shader version passes only if vertices are processed in software.
    if (caps.vertexShaderVersion < 0x0101 && !(behaviour & CREATE_SOFTWARE_VERTEXPROCESSING))
        return E_FAIL;
    auto hasTexture = [&](PixelFormat f)
    {
        return system && RenderSucceeded(system->CheckDeviceFormat(caps.adapterOrdinal,
                                                                   caps.deviceType, adapterFormat,
                                                                   0, ResourceKind::Texture, f));
    };
    if (!hasTexture(PixelFormat::A8R8G8B8))
        return E_FAIL;
    if (!hasTexture(PixelFormat::A8))
        OutputLog("D3DFMT_A8 texture format is not supported.Program will use 3 times more "
                  "video memory for alpha textures.\n");
    return S_OK;
}

HRESULT CEngineCore::InitApp(CWindow* mainWindow)
{
    EngineSubsystems& s = EngineSubsystems::Get();
    m_trace.push_back("InitApp");
    // 1. The main window.
    m_mainWindow = mainWindow;
    EngineGlobals::SetMainWindow(mainWindow);
    // 2. The configuration store.
    if (VornInfoCenter::CICConfigManager* config = VornInfoCenter::CICConfigManager::GetInstance())
        config->LoadFromFile(nullptr, true);
    Step("configuration store", true);
    // 4. The random generator and the whole-program profiler section.
    EngineRandom::Seed(static_cast<uint32_t>(std::clock()));
    // Left open until Cleanup, which ends the section before writing the report.
    BeginProfile("Program");
    // 5. Frame timers.
    SetDefaultFrameTimers();
    // 6. Audio: a failure leaves the engine silent.
    if (s.audio && !s.audio->Init())
    {
        OutputLog("Audio engine init fail!\n");
        s.audio->Cleanup();
    }
    Step("audio start", s.audio != nullptr);
    // 7. The scene gets the AI simulator and the asset manager.
    if (s.scene)
        s.scene->InitApp(m_simulator.get(), m_assets.get());
    Step("scene set-up", s.scene != nullptr);
    if (s.gui)
        s.gui->InitApp(m_simulator.get());
    // 8. System fonts: each load's reference is given back, the font staying registered.
    const struct
    {
        const char* name;
        int height;
    } fonts[] = {{"sys_small", 11}, {"sys", 14}, {"sys_big", 18}, {"sys_huge", 18}};
    for (const auto& f : fonts)
        if (FontEntity* font = m_assets->LoadGUIFont(f.name, "System", f.height, true))
            font->Release();
    Step("system fonts", true);
    // 10. GUI, databases, ocean.
    if (s.gui)
        s.gui->Initialize();
    Step("GUI initialise", s.gui != nullptr);
    VornInfoCenter::CICDBManager::StaticInit();
    Step("database registry", true);
    if (s.ocean)
        s.ocean->Init();
    Step("ocean", s.ocean != nullptr);
    // 11. The game effect set.
    if (VornEngineSettings* settings = EngineGlobals::GetSettings())
        settings->SetGameEffectSet(m_gameEffectSet);
    // The device-object owners, in the registry's fixed orders.
    m_deviceObjects.Register(DeviceObjectSlot::Assets, m_assets.get());
    m_deviceObjects.Register(DeviceObjectSlot::Scene, s.scene);
    m_deviceObjects.Register(DeviceObjectSlot::GUI, s.gui);
    return S_OK;
}

// Reaches only the owners that InitApp registered, so InitApp has to run first.
HRESULT CEngineCore::InitDeviceObjects(IRenderDevice* device)
{
    m_trace.push_back("InitDeviceObjects");
    return m_deviceObjects.InitDeviceObjects(device);
}

HRESULT CEngineCore::RestoreDeviceObjects()
{
    m_trace.push_back("RestoreDeviceObjects");
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    // The scene restores with the new aspect ratio.
    if (device)
    {
        const PresentParameters& back = device->GetPresentParameters();
        // A zero height keeps the previous ratio and avoids a division by zero; 1280 by 720 gives
        // about 1.78.
        if (back.backBufferHeight)
            m_aspectRatio = static_cast<float>(back.backBufferWidth) / back.backBufferHeight;
    }
    const HRESULT hr = m_deviceObjects.RestoreDeviceObjects(device);
    // A device reset discards render and sampler states, so they are set again on each restore,
    // and only after the owners succeeded.
    if (Failed(hr) || !device)
        return hr;
    device->SetRenderState(RenderState::DitherEnable, 1);
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::Ambient, 0xFFFFFFFF);
    device->SetRenderState(RenderState::ZEnable, 1);
    device->SetRenderState(RenderState::ZWriteEnable, 1);
    for (uint32_t sampler = 0; sampler < 2; ++sampler)
    {
        device->SetSamplerState(sampler, SamplerState::MinFilter, FILTER_LINEAR);
        device->SetSamplerState(sampler, SamplerState::MagFilter, FILTER_LINEAR);
    }
    return hr;
}

HRESULT CEngineCore::InvalidateDeviceObjects()
{
    m_trace.push_back("InvalidateDeviceObjects");
    return m_deviceObjects.InvalidateDeviceObjects();
}

HRESULT CEngineCore::DeleteDeviceObjects()
{
    m_trace.push_back("DeleteDeviceObjects");
    return m_deviceObjects.DeleteDeviceObjects();
}

// Between 0 and 1, and still while the simulation takes no steps, because FrameMove updates it
// only with the simulation.
float CEngineCore::GetBlinkValue()
{
    return g_blinkValue;
}

// Feeds the same time to two timers: timer 1 yields the simulation step and timer 2 the GUI step.
// Either part is skipped when its step is not positive, so one can stand still while the other
// runs.
HRESULT CEngineCore::FrameMove(float time)
{
    EngineSubsystems& s = EngineSubsystems::Get();
    // A window in the background gives the processor away.
    const bool foreground =
        !m_mainWindow || !m_mainWindow->IsCreated() || m_mainWindow->IsForeground();
    // With no created window the engine counts as foreground, so it does not sleep below. The GUI
    // learns of the change before the wait.
    if (s.gui)
        s.gui->Activate(foreground);
    if (!foreground)
    {
        const int role = s.scene ? s.scene->GetNetworkRole() : 0;
        // Caps a background loop at about 33 rounds a second for network role 1, 10 for role 2 and
        // 5 otherwise.
        SleepMs(role == 1 ? 30 : role == 2 ? 100 : 200);
    }
    // Starts after the sleep, so that the wait is not counted as frame work.
    ScopedProfile frame("Main FrameMove");
    // The game clock (the IO timer) is the environment simulator's: it advances by the
    // simulated steps.
    const float simStep = EngineGlobals::GetFrameTimer(1)->FrameMove(time);
    if (simStep > 0)
    {
        {
            ScopedProfile section("Script&Net FrameMove");
            // Scripts and network run before the animation, so the scene animates with the state
            // they have just set.
            m_simulator->FrameMove(simStep);
        }
        {
            ScopedProfile section("Animate FrameMove");
            if (s.scene)
                s.scene->Animate(simStep);
        }
        // A triangle wave: with steps of 0.25 the phase goes 0.5, 1.0, 1.5, 2.0 and the value 0.5,
        // 1, 0.5, 0. Passing 2 restarts at 0 and drops the excess, so the next step gives 0, not
        // 0.5.
        g_blinkPhase += simStep * 2.0f;
        if (g_blinkPhase > 2.0f)
        {
            g_blinkPhase = 0.0f;
            g_blinkValue = 0.0f;
        }
        else
            g_blinkValue = g_blinkPhase <= 1.0f ? g_blinkPhase : 2.0f - g_blinkPhase;
        // A simulation step taken while the passed time is zero or negative does not advance the
        // texture frames.
        if (time > 0)
            ++g_blinkFrames;
        // Animated textures pick their frame from this count.
        TextureEntity::SetFrameCounter(static_cast<uint32_t>(g_blinkFrames));
    }
    const float guiStep = EngineGlobals::GetFrameTimer(2)->FrameMove(time);
    if (guiStep > 0)
    {
        {
            ScopedProfile section("GUI Framemove");
            if (s.gui)
                s.gui->FrameMove(guiStep);
        }
        if (s.scene)
            s.scene->HandleInput(guiStep);
    }
    // The bit of value 2 means a recording session is open, and the bit of value 1 that it is
    // running; a paused session, with only the first, adds no frames.
    if ((m_captureFlags & 3) == 3 && s.capture)
        s.capture->AddFrame(m_movieFrameRate);
    if (s.audio && s.audio->IsValid())
    {
        ScopedProfile section("Audio Engine Framemove");
        s.audio->FrameMove();
    }
    return S_OK;
}

// A server refuses before the timer advances or anything is drawn. With no device the result is
// still S_OK: the frame is skipped, not failed.
HRESULT CEngineCore::Render(float time)
{
    if (IsServerMode())
        return E_FAIL;
    EngineSubsystems& s = EngineSubsystems::Get();
    const float step = EngineGlobals::GetFrameTimer(0)->FrameMove(time);
    ScopedProfile frame("Main Render");
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (!device || RenderFailed(device->BeginScene()))
    {
        // A failed begin skips drawing but still feeds the movie recorder.
        if (s.capture)
            s.capture->RecorderFrameMove();
        return S_OK;
    }
    m_assets->FrameMove(step);
    const bool sceneOn = s.scene && s.scene->IsEnabled();
    // Drops the alpha byte: 0xFF336699 clears with 0x00336699. Without a scene the clear is black.
    const RenderColor clear = s.scene ? s.scene->GetClearColor() & 0x00FFFFFF : 0;
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, clear, 1.0f, 0);
    // A movie session draws the scene (and the GUI when it captures it) into its own target.
    const bool movie = s.capture && s.capture->SetRenderTarget();
    const bool guiInMovie = movie && s.capture->IsCaptureGUI();
    // The clear above reached the screen's buffer; the movie target needs its own.
    if (movie)
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, clear, 1.0f, 0);
    if (sceneOn)
    {
        ScopedProfile section("3D Scene Render");
        RenderMatrix viewProjection;
        float lightDir[4] = {0, 0, 0, 1};
        s.scene->GetViewProjection(viewProjection, lightDir);
        lightDir[3] = 1.0f;
        // Must precede the scene's Render, whose effects would otherwise draw with the previous
        // frame's matrix and light.
        m_assets->SetEffectParameters(viewProjection, lightDir);
        s.scene->Render(step);
    }
    if (guiInMovie && s.gui)
    {
        // The movie holds the GUI with its cursor; the screen gets the GUI again under the
        // movie's picture.
        ScopedProfile section("GUI Render");
        s.gui->SetRenderCursor(true);
        s.gui->Render(step);
        s.gui->SetRenderCursor(false);
        // The target is restored before the second clear, which would otherwise wipe the picture
        // just recorded.
        s.capture->RestoreRenderTarget();
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0x00FFFFFF, 1.0f, 0);
        // A zero step redraws the GUI without advancing it twice in one frame.
        s.gui->Render(0);
        s.capture->RenderToScreen();
    }
    else if (movie)
    {
        // The movie's picture goes to the screen first; the GUI is then drawn over it below, and
        // stays out of the movie.
        s.capture->RestoreRenderTarget();
        s.capture->RenderToScreen();
    }
    if (s.gui && !guiInMovie)
    {
        ScopedProfile section("GUI Render");
        s.gui->Render(step);
        std::string text;
        if (s.scene && s.scene->WillGenerateReport())
            EngineGlobals::GetReport()->GetAllReport(text);
        // The GUI gets the text only when it changes. With reports switched off the text is empty,
        // which clears old statistics once.
        if (text != m_statistics)
        {
            m_statistics = text;
            s.gui->SetStatisticsText(text);
        }
    }
    device->EndScene();
    if (s.capture)
        s.capture->RecorderFrameMove();
    return S_OK;
}

// The scene, GUI, simulator and ocean go before the asset clean-up, since they may still hold
// assets. The simulator and asset manager objects themselves live on until the destructor.
HRESULT CEngineCore::Cleanup()
{
    EngineSubsystems& s = EngineSubsystems::Get();
    m_trace.push_back("Cleanup");
    if (s.scene)
        s.scene->Cleanup();
    Step("scene clean-up", s.scene != nullptr);
    if (s.gui)
        s.gui->Cleanup();
    Step("GUI clean-up", s.gui != nullptr);
    m_simulator->CleanUp();
    Step("AI simulator clean-up", true);
    // The ocean gives its textures back with the asset clean-up.
    if (s.ocean)
        s.ocean->Cleanup();
    m_assets->Cleanup();
    Step("asset clean-up", true);
    VornInfoCenter::CICDBManager::Finalize();
    Step("database registry finalise", true);
    EndProfile("Program");
    WriteProfileReport("perf.txt");
    Step("perf.txt", true);
    if (s.audio)
        s.audio->Cleanup();
    Step("audio clean-up", s.audio != nullptr);
    return S_OK;
}

void CEngineCore::SetServerMode(bool on)
{
    m_modeFlags = on ? (m_modeFlags | kServerMode) : (m_modeFlags & ~kServerMode);
}

// Also switches the frame timers, so it must be called after each change of m_captureFlags. Flags
// 3 mean recording, 2 paused and 0 idle, and a paused session runs on the normal timers again.
void CEngineCore::UpdateTitle()
{
    const bool recording = (m_captureFlags & 3) == 3;
    if (recording)
        SetFrameTimersForMovie();
    else
        SetDefaultFrameTimers();
    std::string title = "VornEngine ";
    if (recording)
        title += " video recording...Press F9 to pause recording";
    else if (m_captureFlags & 2)
        title += " recording is paused. press F9 to resume recording";
    SetWindowText(title.c_str());
}

// handled becomes true only when the GUI takes a message. The engine's own commands leave it
// false, so the caller cannot tell from it that they were carried out.
intptr_t CEngineCore::MsgProc(const WindowMessage& message, bool& handled)
{
    handled = false;
    EngineSubsystems& s = EngineSubsystems::Get();
    // Until the device objects are ready, messages reach only the shell.
    if (!EngineGlobals::GetRenderDevice())
        return 0;
    if (s.gui)
    {
        // The client-area test of the original hit-test message: any pointer motion is
        // inside, a leave notice is outside.
        if (message.message == WindowMsg::MouseMove)
            s.gui->SetMouseInClient(true);
        else if (message.message == WindowMsg::MouseLeave)
            s.gui->SetMouseInClient(false);
        const intptr_t result = s.gui->MsgProc(message, handled);
        if (handled)
            return result;
    }
    if (message.message != WindowMsg::Command)
        return 0;
    VornEngineSettings* settings = EngineGlobals::GetSettings();
    switch (static_cast<uint32_t>(message.wParam))
    {
    case kScreenShot:
        if (s.capture)
            s.capture->TakeScreenShot();
        break;
    case kBeginRecording:
        // An open session, even a paused one, blocks a second start. The flags are set only if
        // BeginCapture succeeds; the rate of 20 matches m_movieFrameRate, which FrameMove passes
        // with each frame.
        if (!(m_captureFlags & 2) && s.capture && s.capture->BeginCapture("vornworld.avi", 20))
            m_captureFlags |= 3;
        UpdateTitle();
        break;
    case kEndRecording:
        if (s.capture)
            s.capture->EndCapture();
        m_captureFlags &= ~3;
        UpdateTitle();
        break;
    case kPauseRecording:
        // Toggles between running and paused, 3 to 2 and back to 3, and does nothing without an
        // open session.
        if (m_captureFlags & 2)
            m_captureFlags ^= 1;
        UpdateTitle();
        break;
    case kShowConsole:
        m_simulator->ActivateScript("(gl)script/gameinterface.lua", "ShowConsole();");
        break;
    case kDebugMode:
    case kPlayMode:
    case kDemoMode:
        // Play and demo mode act alike here: both switch editing off.
        if (settings)
            settings->SetEditingMode(message.wParam == kDebugMode);
        break;
    case kToggleGui:
        m_guiShown = !m_guiShown;
        if (s.gui)
            s.gui->SetVisible(m_guiShown);
        break;
    case kServerModeCommand:
        SetServerMode(!IsServerMode());
        break;
    case kAbout:
        OutputLog("NOTICE: VornEngine %s\r\n", GetVersionText());
        break;
    default:
        break;
    }
    return 0;
}

// Later changes do not rerun the constructor, so the network configuration and the bootstrapper
// keep the files chosen at start.
void CEngineCore::SetAppCommandLine(const char* text)
{
    m_commandLine.SetCommandLine(text);
}

const char* CEngineCore::GetAppCommandLine()
{
    return m_commandLine.GetCommandLine().c_str();
}

const char* CEngineCore::GetAppCommandLineByParam(const char* name, const char* defaultValue)
{
    return m_commandLine.GetParam(name, defaultValue);
}

// Without a window, as before InitApp, or with a null text, the call does nothing.
void CEngineCore::SetWindowText(const char* text)
{
    if (m_mainWindow && text)
        m_mainWindow->SetTitle(text);
}

const char* CEngineCore::GetWindowText()
{
    // One buffer serves all calls, so a later call overwrites an earlier result; callers that keep
    // the title must copy it.
    static char title[256];
    const std::string t = m_mainWindow ? m_mainWindow->GetTitle() : std::string();
    t.copy(title, sizeof(title) - 1);
    // copy writes no terminator, and a title over 255 characters is cut: 300 characters end with
    // the zero at index 255.
    title[std::min(t.size(), sizeof(title) - 1)] = '\0';
    return title;
}

} // namespace VornEngine
