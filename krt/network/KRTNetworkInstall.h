#pragma once

namespace VornEngine
{

// Makes CKRTNetworkLayer::GetInstance() the KRT runtime's network layer and reads the network
// configuration file (the command-line parameter "local", "config/local.ini" by default).
// Done once; later calls do nothing. The engine calls it at start-up.
void InstallKRTNetworkLayer(const char* configFile);
bool IsKRTNetworkLayerInstalled();

} // namespace VornEngine
