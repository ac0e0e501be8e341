#pragma once

#include "platform/render/RenderTypes.h"
#include "scene/objects/BaseObject.h"

namespace VornEngine
{

class CMeshObject;
class MeshEntity;

// The sky: follows the eye and draws a sky mesh (through an inner mesh object) with a fog band
// at the horizon; the scene's sun moves with the eye.
class CSkyMesh : public CBaseObject
{
public:
    static constexpr int32_t kTechnique = 16;

    CSkyMesh();
    ~CSkyMesh() override;

    int GetAttributeClassID() override { return 8; }
    const char* GetAttributeClassName() override { return "CSkyMesh"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;
    int GetType() override { return TYPE_SKY; }
    int Draw(SceneState* state) override;
    void GetPosition(Vector3& out) override { out = m_eye; }
    void SetPosition(const Vector3& position) override { m_eye = position; }

    // Width, height and depth raised to at least 10, then SetSkyMesh.
    void InitObject(const std::string& name, MeshEntity* mesh, float width, float height,
                    float depth, float offset);
    // A valid mesh asset becomes the inner mesh object, scaled by the box and raised by offset.
    void SetSkyMesh(MeshEntity* mesh, float offset);
    // Loads the named mesh unless it is the current one.
    void SetSkyMeshFile(const char* name);
    const char* GetSkyMeshFile();
    CMeshObject* GetSkyMeshObject() const { return m_meshObject; }
    void SetSkyColor(const Vector3& c) { m_colour = Vector4(c.x, c.y, c.z, 1); }
    const Vector4& GetSkyColor() const { return m_colour; }
    void SetSimpleSky(bool simple) { m_simple = simple; }

    // The fog band's angles, shared by every sky (radians).
    static float& FogAngleFrom();
    static float& FogAngleTo();
    // The effect's fog of a sky mesh of vertical extent minY..maxY: enable, (start, range, 1,
    // 0.1).
    static bool SkyFogParameters(float minY, float maxY, bool sceneFog, Vector4& parameters);
    // The nine vertices (x, y, z, packed colour) of the fixed-function fog band of radius o.
    struct BandVertex
    {
        float x, y, z;
        uint32_t colour;
    };
    static void BuildFogBand(float o, const ColorValue& fog, BandVertex out[9]);

private:
    bool m_simple = false;
    Vector3 m_eye;
    CMeshObject* m_meshObject = nullptr;
    Vector4 m_colour{1, 1, 1, 1};
};

} // namespace VornEngine
