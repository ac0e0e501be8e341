/*
 * Gives the scene tests a log reader, a fake scene service and a base object whose state sits in
 * plain fields. A test sets those fields, and the overridden virtual methods hand the values to
 * the engine code under test. FakeScene installs itself as the registered service for its own
 * lifetime, so a test picks the moment a scene exists by the scope it declares one in.
 */
#pragma once

#include "platform/log/OutputLog.h"
#include "scene/SceneServices.h"
#include "scene/objects/BaseObject.h"
#include "tests/support/TestPaths.h"

#include <cstdio>
#include <map>
#include <string>

namespace VornTest
{
using namespace VornEngine;

// The log from an empty start: Begin() forgets what was written, Take() returns what came
// since.
struct LogCapture
{
    LogCapture() { Begin(); }
    static void Begin()
    {
        // Closed before the remove, because some platforms refuse to delete an open file. The
        // result of the remove is ignored, so a log that does not exist yet is fine.
        CloseLogFile();
        std::remove("log.txt");
    }
    static std::string Take()
    {
        CloseLogFile();
        return ReadFile("log.txt");
    }
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        // The search resumes one character on, not past the match, so overlapping hits count: "aa"
        // is found twice in "aaa".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

// A scene of named global objects with a flat terrain, registered while it lives.
class FakeScene : public ISceneServices
{
public:
    FakeScene() { ISceneServices::Set(this); }
    // Clears the registration instead of restoring an earlier one, so after a nested FakeScene
    // dies no scene is set.
    ~FakeScene() override { ISceneServices::Set(nullptr); }

    Vector3 GetRenderOrigin() const override { return origin; }
    bool IsTerrainNormalUsed() const override { return useTerrainNormal; }
    bool GetTerrainNormal(float, float, Vector3& out) override
    {
        // Written even when hasTerrain is false, so only the return value tells whether there is
        // terrain.
        out = terrainNormal;
        return hasTerrain;
    }
    bool GetTerrainHeight(float, float, float& out) override
    {
        out = terrainHeight;
        return hasTerrain;
    }
    CBaseObject* GetGlobalObject(const std::string& name) override
    {
        auto it = globals.find(name);
        return it == globals.end() ? nullptr : it->second;
    }
    bool AttachObject(CBaseObject* object) override
    {
        ++attached;
        attachedProgress = object->GetCtorPercentage();
        return true;
    }
    bool DetachObject(CBaseObject*) override
    {
        ++detached;
        return true;
    }

    Vector3 origin;
    bool useTerrainNormal = false;
    bool hasTerrain = false;
    Vector3 terrainNormal{0, 1, 0};
    float terrainHeight = 0;
    std::map<std::string, CBaseObject*> globals;
    int attached = 0, detached = 0;
    float attachedProgress = -1;
};

// A base object with a position, a construction progress and a lifetime flag.
class CPlacedObject : public CBaseObject
{
public:
    explicit CPlacedObject(const std::string& name = "", bool* destroyed = nullptr)
        : m_destroyed(destroyed)
    {
        SetIdentifier(name);
    }
    ~CPlacedObject() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    void GetPosition(Vector3& out) override { out = position; }
    void SetPosition(const Vector3& p) override { position = p; }
    float GetCtorPercentage() override { return progress; }
    void SetCtorPercentage(float p) override { progress = p; }
    void SetNormal(const Vector3& n) override { normal = n; }

    Vector3 position;
    Vector3 normal;
    float progress = 1.0f;

private:
    bool* m_destroyed;
};

} // namespace VornTest
