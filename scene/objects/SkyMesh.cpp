/*
 * Draws the sky around the viewer with depth testing and depth writes off, so that whatever is
 * drawn later covers it. Each Draw derives the eye from the view matrix, keeps the sun above it
 * and places the inner mesh object there. The horizon then fades into fog in one of two ways:
 * through parameters handed to the current effect, or, without an effect, through a blended band
 * of vertices. SetSkyMesh builds the inner object and takes its scale from this object's box, so
 * the box has to be set first.
 */
#include "scene/objects/SkyMesh.h"

#include "core/assets/WorldAssetManager.h"
#include "core/attributes/AttributeClass.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "platform/render/VertexFormat.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"
#include "scene/lights/SunLight.h"
#include "scene/objects/ClassFields.h"
#include "scene/objects/MeshObject.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

namespace
{
CSkyMesh* Self(IAttributeFields* o)
{
    return static_cast<CSkyMesh*>(o);
}

// Adding 0.5 rounds to nearest, and clamping comes before the cast because an out-of-range float
// has no defined uint8_t value. 0.5 gives 128; 1.17 gives 255.
uint8_t Byte(float v)
{
    return static_cast<uint8_t>(std::max(0.0f, std::min(255.0f, v * 255.0f + 0.5f)));
}

// Alpha takes the top byte, then red, green and blue: opaque red is 0xFFFF0000.
uint32_t Pack(float a, float r, float g, float b)
{
    return uint32_t(Byte(a)) << 24 | uint32_t(Byte(r)) << 16 | uint32_t(Byte(g)) << 8 | Byte(b);
}
} // namespace

float& CSkyMesh::FogAngleFrom()
{
    static float angle = -0.2f;
    return angle;
}

float& CSkyMesh::FogAngleTo()
{
    static float angle = 0.6f;
    return angle;
}

CSkyMesh::CSkyMesh()
{
    m_technique = kTechnique;
    SetMyType(CATEGORY_SKY);
    SetBoundingBox(1, 1, 1, 0);
}

CSkyMesh::~CSkyMesh()
{
    if (m_meshObject)
        m_meshObject->Release();
}

void CSkyMesh::RegisterFields(CAttributeClass* c, bool override)
{
    CBaseObject::RegisterFields(c, override);
    AddClassFields(c, override);
    // The comma operator runs the setter and then yields S_OK, so a mesh that fails to load is
    // still reported as success.
    c->AddField(
        "SkyMeshFile", FieldType_String,
        +[](IAttributeFields* o, const char* v) { return Self(o)->SetSkyMeshFile(v), S_OK; },
        +[](IAttributeFields* o, const char** v) { return *v = Self(o)->GetSkyMeshFile(), S_OK; },
        nullptr, nullptr, override);
    c->AddField(
        "SkyColor", FieldType_Vector3,
        +[](IAttributeFields* o, const Vector3& v) { return Self(o)->SetSkyColor(v), S_OK; },
        +[](IAttributeFields* o, Vector3* v)
        {
            const Vector4& c = Self(o)->GetSkyColor();
            return *v = Vector3(c.x, c.y, c.z), S_OK;
        },
        nullptr, nullptr, override);
    // The object argument is ignored: writing either angle field on one sky changes it for every
    // sky.
    c->AddField(
        "SkyFogAngleFrom", FieldType_Float,
        +[](IAttributeFields*, float v) { return FogAngleFrom() = v, S_OK; },
        +[](IAttributeFields*, float* v) { return *v = FogAngleFrom(), S_OK; }, nullptr, nullptr,
        override);
    c->AddField(
        "SkyFogAngleTo", FieldType_Float,
        +[](IAttributeFields*, float v) { return FogAngleTo() = v, S_OK; },
        +[](IAttributeFields*, float* v) { return *v = FogAngleTo(), S_OK; }, nullptr, nullptr,
        override);
}

void CSkyMesh::InitObject(const std::string& name, MeshEntity* mesh, float width, float height,
                          float depth, float offset)
{
    SetIdentifier(name);
    // Set before SetSkyMesh, which copies these sizes into the inner object's scale; a later
    // change of the box has no effect on that scale until SetSkyMesh runs again.
    SetBoundingBox(std::max(width, 10.0f), std::max(height, 10.0f), std::max(depth, 10.0f), 0);
    SetSkyMesh(mesh, offset);
}

// A null or invalid mesh keeps the previous inner object, though the simple flag is cleared in
// either case.
void CSkyMesh::SetSkyMesh(MeshEntity* mesh, float offset)
{
    m_simple = false;
    if (!mesh || !mesh->IsValid() || mesh->GetType() != AssetType::Mesh)
        return;
    auto* object = new CMeshObject();
    object->InitObject(mesh, nullptr, 0, 0, 0);
    object->SetBoundingBox(1, 1, 1, 0);
    if (m_meshObject)
        m_meshObject->Release();
    m_meshObject = object;
    // Only the normal technique is replaced by the sky's; any other technique InitObject chose
    // stays.
    if (object->GetPrimaryTechniqueHandle() == TECHNIQUE_NORMAL)
        object->SetPrimaryTechniqueHandle(kTechnique);
    // Scaling comes first, so offset is in final units and is not multiplied by the height.
    object->SetLocalTransform(Matrix4::Scaling(GetWidth(), GetHeight(), GetDepth()) *
                              Matrix4::Translation(0, offset, 0));
}

const char* CSkyMesh::GetSkyMeshFile()
{
    AssetEntity* asset = m_meshObject ? m_meshObject->GetPrimaryAsset() : nullptr;
    return asset ? asset->GetKey().name.c_str() : "";
}

void CSkyMesh::SetSkyMeshFile(const char* name)
{
    if (!name || std::string(GetSkyMeshFile()) == name)
        return;
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    if (!assets)
        return;
    MeshEntity* mesh = assets->LoadMesh("", name);
    // A failed load leaves the old sky in place. The offset is 0 here, so one given earlier to
    // InitObject is not carried over.
    SetSkyMesh(mesh, 0);
    if (mesh)
        mesh->Release(); // the inner object holds its own
}

// Turns the two angles into heights on the mesh. For -100 to 100 and the default angles, half is
// 100, the start is about -20.3 and the range about 88.7, so the fade ends near 68.4. The
// parameters are filled even when the result is false.
bool CSkyMesh::SkyFogParameters(float minY, float maxY, bool sceneFog, Vector4& parameters)
{
    const float from = FogAngleFrom(), to = FogAngleTo();
    const float half = (maxY - minY) / 2;
    const float a = std::tan(from) * half;
    parameters = Vector4((maxY + minY) / 2 + a, half * std::tan(to) - a, 1, 0.1f);
    return from < to && sceneFog;
}

// Vertices 0 to 3 form the lower ring, 4 to 7 the upper ring straight above, and 8 the centre
// below. With o at 100 and the default angles the rings lie at about -19.9 and 56.5, and the
// centre at -50.
void CSkyMesh::BuildFogBand(float o, const ColorValue& fog, BandVertex out[9])
{
    const float s1 = o * std::sin(FogAngleFrom()), s2 = o * std::sin(FogAngleTo());
    const float xz[4][2] = {{o, o}, {o, -o}, {-o, -o}, {-o, o}};
    const uint32_t bright = Pack(fog.a * 1.17f, fog.r * 1.17f, fog.g * 1.17f, fog.b * 1.17f);
    // Same colour as the lower ring but with zero alpha, so the band fades in opacity without
    // shifting its hue.
    const uint32_t clear = Pack(0, fog.r * 1.17f, fog.g * 1.17f, fog.b * 1.17f);
    for (int i = 0; i < 4; ++i)
    {
        out[i] = {xz[i][0], s1, xz[i][1], bright};
        out[i + 4] = {xz[i][0], s2, xz[i][1], clear};
    }
    out[8] = {0, -o / 2, 0, Pack(fog.a, fog.r, fog.g, fog.b)};
}

int CSkyMesh::Draw(SceneState* state)
{
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (!device)
        return 0;
    ISceneServices& scene = ISceneServices::Get();
    Matrix4 inverseView = Matrix4::Identity();
    Matrix4::Inverse(EngineGlobals::GetViewMatrixStack()->Top(), inverseView);
    // The view-space origin taken through the inverse view is the eye relative to the render
    // origin; adding that origin gives the world position.
    const Vector3 eye = Vector3::TransformCoord(Vector3(), inverseView) + scene.GetRenderOrigin();
    CSunLight* sun = scene.GetSunLight();
    if (eye != m_eye)
    {
        m_eye = eye;
        if (sun)
            sun->SetPosition(eye.x, eye.y + 100, eye.z);
    }
    if (sun)
        device->SetLight(0, sun->GetLight());
    device->SetRenderState(RenderState::ZEnable, 0);
    device->SetRenderState(RenderState::ZWriteEnable, 0);
    const Vector3 p = m_eye;
    // A simple sky draws no mesh and no band, but the eye and the sun have been updated by now.
    if (!m_simple)
    {
        EffectLibrary* library = EngineGlobals::GetEffectManager();
        CEffectFile* effect = library ? library->GetCurrentEffectFile() : nullptr;
        if (effect && m_meshObject)
        {
            MeshEntity* mesh = static_cast<MeshEntity*>(m_meshObject->GetPrimaryAsset());
            const MeshFileFacts& facts = mesh->GetFacts();
            Vector4 parameters;
            // The heights come from the mesh's own facts, not from the box that scales it.
            const bool enable = SkyFogParameters(facts.minimum[1], facts.maximum[1],
                                                 scene.IsFogEnabled(), parameters);
            const ColorValue f = scene.GetFogColor();
            effect->SetFog(enable, parameters, Vector4(f.r, f.g, f.b, f.a));
            effect->SetParameter(CEffectFile::k_ConstVector0, &m_colour, sizeof m_colour);
            m_meshObject->SetPosition(p);
            m_meshObject->Draw(state);
        }
        else
        {
            // Device fog stays off while the sky draws, since the band stands in for it; the
            // scene's setting is put back after the band.
            device->SetRenderState(RenderState::FogEnable, 0);
            if (m_meshObject)
            {
                m_meshObject->SetPosition(p);
                m_meshObject->Draw(state);
            }
            if (scene.IsFogEnabled())
            {
                BandVertex band[9];
                BuildFogBand(GetPhysicsRadius() / 2, scene.GetFogColor(), band);
                device->SetRenderState(RenderState::AlphaTestEnable, 0);
                device->SetRenderState(RenderState::AlphaBlendEnable, 1);
                device->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
                device->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
                device->SetTexture(0, nullptr);
                // The band is built around zero, so this moves it to the eye in render-origin
                // space.
                const Matrix4 world = Matrix4::Translation(p - scene.GetRenderOrigin());
                device->SetTransform(TransformKind::World, RenderMatrix::FromFloats(world.Data()));
                if (device->GetShaderProgram())
                    device->SetShaderProgram(nullptr);
                device->SetVertexFormat(VF_XYZ | VF_DIFFUSE);
                // The strip pairs lower and upper corners and repeats the first pair, closing the
                // wall with 8 triangles. The fan joins centre 8 to the lower ring and returns to
                // 0, giving 4 triangles.
                static const uint16_t kStrip[] = {0, 4, 1, 5, 2, 6, 3, 7, 0, 4};
                static const uint16_t kFan[] = {8, 0, 1, 2, 3, 0};
                device->DrawIndexedPrimitiveUP(PrimitiveType::TriangleStrip, 0, 9, 8, kStrip, band,
                                               sizeof(BandVertex));
                // Blending ends before the fan, so the part below the band is drawn opaque.
                device->SetRenderState(RenderState::AlphaBlendEnable, 0);
                device->DrawIndexedPrimitiveUP(PrimitiveType::TriangleFan, 0, 9, 4, kFan, band,
                                               sizeof(BandVertex));
                device->SetRenderState(RenderState::FogEnable, scene.IsFogEnabled());
            }
        }
    }
    device->SetRenderState(RenderState::ZEnable, 1);
    device->SetRenderState(RenderState::ZWriteEnable, 1);
    return 0;
}

} // namespace VornEngine
