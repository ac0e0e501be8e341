#pragma once

#include <string>

#include "krt/messages/KRTNetMessage.h"

namespace VornEngine
{

class HeightField;

// What the network simulator needs of the network layer: whether it runs, the names, and the
// send operation (which takes the message over and answers 0 on success).
class IEnvSimRoute
{
public:
    virtual ~IEnvSimRoute() = default;
    virtual bool IsRunning() = 0;
    // The server this client is logged in to, "" when none.
    virtual std::string GetServerName() = 0;
    virtual std::string GetLocalName() = 0;
    virtual int Send(KRTNetMessagePtr message, int channel, int priority, int reliability) = 0;

    // The runtime's network layer.
    static IEnvSimRoute& Runtime();
};

// What it needs of the terrain.
class IEnvSimTerrain
{
public:
    virtual ~IEnvSimTerrain() = default;
    virtual float GetVertexSpacing() = 0;
    virtual void SnapPointToVertexGrid(float x, float z, float& sx, float& sz) = 0;
    // The n x n field of the field's size, sampled over a square of side size around (x, z).
    virtual bool GetHeightField(HeightField& field, float x, float z, float size) = 0;
    virtual bool SetHeightField(float x, float z, float size, HeightField& field) = 0;
    virtual void Update() = 0;
    virtual void SetMaxTileCacheSize(int n) = 0;

    // The engine's global terrain.
    static IEnvSimTerrain& Global();
};

} // namespace VornEngine
