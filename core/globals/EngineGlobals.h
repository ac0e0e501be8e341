#pragma once

#include <cstdint>
#include <string>

// The accessors through which every subsystem reaches the engine's process-wide objects. None
// takes a lock: they are for the main thread. Each subsystem adds the accessor of its own
// singleton here as it lands (a getter and, for objects the engine creates, a setter).
namespace VornInfoCenter
{
class CICConfigManager;
class DataProviderManager;
} // namespace VornInfoCenter

namespace VornEngine
{

class CAttributesManager;
class CWindow;
class CFileManager;
class CPluginManager;
class IRenderDevice;
class RenderDeviceWrapper;
class WorldAssetManager;
class CReport;
class EffectLibrary;
class FrameTimer;
class MatrixStack;
class VornEngineSettings;
class CGlobalTerrain;
class COceanManager;
class WorldInfo;
struct Matrix4;

namespace EngineGlobals
{

MatrixStack* GetWorldMatrixStack();
MatrixStack* GetViewMatrixStack();
MatrixStack* GetProjectionMatrixStack();
const Matrix4& GetIdentityMatrix();

// Kind 0 render, 1 simulation, 2 GUI, 3 IO; null for any other kind.
FrameTimer* GetFrameTimer(int kind);
// The time last given to the IO timer, in seconds.
float GetGameTime();
// The models' animation clock in milliseconds: the scene sets it once per frame from the game
// time; tracks on a global sequence read it.
int32_t GetModelClock();
void SetModelClock(int32_t milliseconds);

CReport* GetReport();
// The scene's "GenerateReport" attribute: callers write report values only when it is on.
bool WillGenerateReport();
void SetGenerateReport(bool generate);

// Set while a terrain tile's on-load script runs.
bool IsLoadingOnloadScript();
void SetLoadingOnloadScript(bool loading);

const std::string& GetEmptyString();

CPluginManager* GetPluginManager();
// The virtual file system: CFileManager::GetInstance().
CFileManager* GetFileManager();

// The main window (null before the shell made it and in the no-device mode); the GUI reads
// its keyboard and mouse.
CWindow* GetMainWindow();
void SetMainWindow(CWindow* window);

// The device (null in the no-device mode and before it exists) and its wrapper.
IRenderDevice* GetRenderDevice();
RenderDeviceWrapper* GetRenderDeviceWrapper();

// The engine object's asset manager (null until it is set).
WorldAssetManager* GetAssetManager();
void SetAssetManager(WorldAssetManager* manager);
// Its effect library: technique handles and effect levels (null without an asset manager).
EffectLibrary* GetEffectManager();

// The configuration store; defined by the info center (vorn_infocenter), so only code that
// links it calls this.
VornInfoCenter::CICConfigManager* GetConfigManager();

// The engine settings and the registry of attribute classes (both built on first use).
VornEngineSettings* GetSettings();
CAttributesManager* GetAttributesManager();

// The world data providers; defined by the info center like the configuration store.
VornInfoCenter::DataProviderManager* GetDataProviderManager();

// The scene's terrain and the current world's paths; defined by the terrain (vorn_terrain),
// which keeps one of each for the process from the start.
CGlobalTerrain* GetGlobalTerrain();
WorldInfo* GetWorldInfo();

// The process-wide ocean; defined by the terrain (vorn_terrain).
COceanManager* GetOceanManager();

} // namespace EngineGlobals
} // namespace VornEngine
