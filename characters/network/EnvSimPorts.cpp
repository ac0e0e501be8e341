/*
 * Adapts the runtime's network layer and the engine's global terrain to the two interfaces the
 * network simulator calls. Both are looked up at every call and never kept, so the adapters hold
 * no state and follow a layer that is replaced while running. Without a layer the route reports
 * that it is not running, gives empty names and fails its sends. The terrain adapter has no such
 * fallback: the global terrain must exist before its first use.
 */
#include "characters/network/EnvSimPorts.h"

#include "core/globals/EngineGlobals.h"
#include "krt/network/CKRTNetworkLayer.h"
#include "krt/runtime/CKRTRuntime.h"
#include "terrain/global/CGlobalTerrain.h"

namespace VornEngine
{

namespace
{
class CRuntimeRoute : public IEnvSimRoute
{
public:
    bool IsRunning() override
    {
        IKRTNetworkLayer* layer = CKRTRuntime::GetInstance().GetNetworkLayer();
        return layer != nullptr && layer->IsNetworkLayerRunning();
    }
    std::string GetServerName() override
    {
        CKRTNetworkLayer* udp = Udp();
        return udp ? udp->GetLocalNerveReceptorConnectWorldName() : std::string();
    }
    std::string GetLocalName() override
    {
        CKRTNetworkLayer* udp = Udp();
        return udp ? udp->GetLocalName() : std::string();
    }
    int Send(KRTNetMessagePtr message, int channel, int priority, int reliability) override
    {
        IKRTNetworkLayer* layer = CKRTRuntime::GetInstance().GetNetworkLayer();
        // The message was taken by value, so it is released on this path too and the caller has
        // nothing to clean up.
        if (layer == nullptr)
            return CKRTNetworkLayer::kNetError;
        return layer->SendMessage(std::move(message), channel, priority, reliability);
    }

private:
    // The UDP layer when it is the runtime's.
    static CKRTNetworkLayer* Udp()
    {
        // The cast gives null both for a missing layer and for one of another class. On another
        // kind of layer the names are therefore empty although IsRunning and Send still work.
        IKRTNetworkLayer* layer = CKRTRuntime::GetInstance().GetNetworkLayer();
        return dynamic_cast<CKRTNetworkLayer*>(layer);
    }
};

class CGlobalTerrainPort : public IEnvSimTerrain
{
public:
    float GetVertexSpacing() override { return Terrain().GetVertexSpacing(); }
    void SnapPointToVertexGrid(float x, float z, float& sx, float& sz) override
    {
        Terrain().SnapPointToVertexGrid(x, z, sx, sz);
    }
    bool GetHeightField(HeightField& field, float x, float z, float size) override
    {
        return Terrain().GetHeightField(&field, x, z, size);
    }
    bool SetHeightField(float x, float z, float size, HeightField& field) override
    {
        return Terrain().SetHeightField(x, z, size, &field);
    }
    void Update() override { Terrain().Update(true); }
    void SetMaxTileCacheSize(int n) override { Terrain().SetMaxTileCacheSize(n); }

private:
    static CGlobalTerrain& Terrain() { return *EngineGlobals::GetGlobalTerrain(); }
};
} // namespace

IEnvSimRoute& IEnvSimRoute::Runtime()
{
    static CRuntimeRoute route;
    return route;
}

IEnvSimTerrain& IEnvSimTerrain::Global()
{
    static CGlobalTerrainPort terrain;
    return terrain;
}

} // namespace VornEngine
