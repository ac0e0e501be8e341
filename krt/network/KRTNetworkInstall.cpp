/*
 * Joins the network layer singleton to the runtime, taking the runtime's current layer as the
 * record of whether this was done.
 */
#include "krt/network/KRTNetworkInstall.h"

#include "krt/network/CKRTNetworkLayer.h"
#include "krt/runtime/CKRTRuntime.h"

namespace VornEngine
{

bool IsKRTNetworkLayerInstalled()
{
    return CKRTRuntime::GetInstance().GetNetworkLayer() == CKRTNetworkLayer::GetInstance();
}

void InstallKRTNetworkLayer(const char* configFile)
{
    if (IsKRTNetworkLayerInstalled())
        return;
    CKRTNetworkLayer* layer = CKRTNetworkLayer::GetInstance();
    // The configuration is read before the runtime can reach the layer.
    layer->LoadConfig(configFile != nullptr ? configFile : "config/local.ini");
    CKRTRuntime::GetInstance().SetNetworkLayer(layer);
}

} // namespace VornEngine
