/*
 * Joins a light record and a reference-counted mesh to a sphere object. InitObject supplies both
 * and may be called again, since it first lets go of what the object held. UpdateLightPosition
 * refreshes the record for lighting, while Draw shows the mesh as a marker without touching the
 * record. Both work relative to the scene's render origin, so a position given out earlier goes
 * stale when the origin or the object moves.
 */
#include "scene/lights/LightObject.h"

#include "core/assets/WorldAssetManager.h"
#include "core/attributes/AttributeClass.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"
#include "scene/objects/ClassFields.h"
#include "scene/objects/MeshDrawing.h"

namespace VornEngine
{

namespace
{
// The cast is unchecked: the field functions below may only be called with a CLightObject.
CLightObject* Self(IAttributeFields* o)
{
    return static_cast<CLightObject*>(o);
}
constexpr size_t kToStringBuffer = 500;
} // namespace

CLightObject::CLightObject()
{
    m_technique = kTechnique;
}

CLightObject::~CLightObject()
{
    if (m_mesh)
        m_mesh->Release();
    ReleaseParam();
}

// Frees the record only when this object owns it, but forgets the pointer either way, so a second
// call does nothing. m_ownsParam keeps its old value here; InitObject sets it again together with
// the new record.
void CLightObject::ReleaseParam()
{
    if (m_ownsParam)
        delete m_param;
    m_param = nullptr;
}

// Base fields are registered first, then the light's own. Without a record the setters change
// nothing and still return S_OK, while the getters give fallback values: 1 for the type, 0 for the
// range and the attenuations.
void CLightObject::RegisterFields(CAttributeClass* c, bool override)
{
    CSphereObject::RegisterFields(c, override);
    AddClassFields(c, override);
    c->AddField(
        "LightType", FieldType_Int,
        +[](IAttributeFields* o, int v)
        {
            if (CLightParam* p = Self(o)->GetLightParam())
                p->light.type = static_cast<LightType>(v);
            return S_OK;
        },
        +[](IAttributeFields* o, int* v)
        {
            CLightParam* p = Self(o)->GetLightParam();
            *v = p ? static_cast<int>(p->light.type) : 1;
            return S_OK;
        },
        nullptr, nullptr, override);
    // Setting the range goes through CLightParam::SetRange, which also overwrites all three
    // attenuations. Custom attenuations therefore have to be set after the range.
    c->AddField(
        "Range", FieldType_Float,
        +[](IAttributeFields* o, float v) { return Self(o)->SetRange(v), S_OK; },
        +[](IAttributeFields* o, float* v)
        {
            CLightParam* p = Self(o)->GetLightParam();
            *v = p ? p->light.range : 0.0f;
            return S_OK;
        },
        ":float{1,30}", nullptr, override);
    c->AddField(
        "Diffuse", FieldType_Vector3,
        +[](IAttributeFields* o, const Vector3& v)
        {
            // The field has three components, so alpha is set to 1 and any earlier alpha is lost.
            if (CLightParam* p = Self(o)->GetLightParam())
                p->light.diffuse = {v.x, v.y, v.z, 1.0f};
            return S_OK;
        },
        +[](IAttributeFields* o, Vector3* v)
        {
            CLightParam* p = Self(o)->GetLightParam();
            *v =
                p ? Vector3(p->light.diffuse.r, p->light.diffuse.g, p->light.diffuse.b) : Vector3();
            return S_OK;
        },
        nullptr, nullptr, override);
// A macro is used because the accessors are plain function pointers: a lambda converted with unary
// plus cannot capture which member to use, so the member name has to be pasted in.
#define VORN_ATTENUATION(NAME, MEMBER)                                                             \
    c->AddField(                                                                                   \
        NAME, FieldType_Float,                                                                     \
        +[](IAttributeFields* o, float v)                                                          \
        {                                                                                          \
            if (CLightParam* p = Self(o)->GetLightParam())                                         \
                p->light.MEMBER = v;                                                               \
            return S_OK;                                                                           \
        },                                                                                         \
        +[](IAttributeFields* o, float* v)                                                         \
        {                                                                                          \
            CLightParam* p = Self(o)->GetLightParam();                                             \
            *v = p ? p->light.MEMBER : 0.0f;                                                       \
            return S_OK;                                                                           \
        },                                                                                         \
        nullptr, nullptr, override)
    VORN_ATTENUATION("Attenuation0", attenuation0);
    VORN_ATTENUATION("Attenuation1", attenuation1);
    VORN_ATTENUATION("Attenuation2", attenuation2);
#undef VORN_ATTENUATION
}

// Sets the light up from scratch and always returns 0, even when no mesh could be found; Draw
// reports that case later. With copy false the caller keeps ownership of the record and must keep
// it alive as long as this object uses it.
int CLightObject::InitObject(CLightParam* param, MeshEntity* mesh, const Vector3& centre,
                             const Matrix4& local, bool copy)
{
    if (m_mesh)
        m_mesh->Release();
    m_mesh = nullptr;
    if (mesh)
    {
        // The caller keeps its own reference; this one is paired with the Release in the
        // destructor or in the next InitObject.
        mesh->AddRef();
    }
    else if (WorldAssetManager* assets = EngineGlobals::GetAssetManager())
    {
        mesh = assets->GetMesh(kDefaultMeshName);
        if (mesh && mesh->IsValid())
            mesh->AddRef();
        else
            mesh = assets->LoadMesh(kDefaultMeshName, kDefaultMeshFile); // its one reference
    }
    m_mesh = mesh;
    m_technique = kTechnique;
    SetObjectCenter(centre);
    m_local = local;
    ReleaseParam();
    if (!param)
    {
        m_param = new CLightParam();
        m_ownsParam = true;
    }
    else if (copy)
    {
        m_param = new CLightParam(*param);
        m_ownsParam = true;
    }
    else
    {
        // The record is shared, so changes made through this object's fields and its position
        // updates show in the caller's record too.
        m_param = param;
        m_ownsParam = false;
    }
    // The sphere takes the light's reach as its radius, which is 7 for a default record.
    SetRadius(m_param->light.range);
    return 0;
}

void CLightObject::SetRange(float range)
{
    if (m_param)
        m_param->SetRange(range);
}

// Writes into the record itself and returns that same record, not a copy; null when there is none.
// Half the height is added to the render offset to raise the light from the object's base to its
// middle.
CLightParam* CLightObject::UpdateLightPosition()
{
    if (!m_param)
        return nullptr;
    Vector3 p = GetRenderOffset();
    p.y += GetHeight() / 2;
    m_param->light.position = {p.x, p.y, p.z};
    return m_param;
}

AssetEntity* CLightObject::GetPrimaryAsset()
{
    return m_mesh;
}

void CLightObject::Rotate(float x, float y, float z)
{
    PreRotate(m_local, x, y, z);
}

// Scaling accumulates: a call with 2 followed by one with 3 leaves a factor of 6. Reset returns to
// the identity.
void CLightObject::SetScaling(float scaling)
{
    m_local = Matrix4::Scaling(scaling, scaling, scaling) * m_local;
}

// Writes script lines that create the light again: its centre, the record's text and the first
// three columns of the four rows of the local transform. The record text is empty when there is no
// record.
void CLightObject::ToString(std::string& out, int32_t /*flags*/)
{
    const Matrix4& m = m_local;
    const std::string record = m_param ? m_param->ToString() : std::string();
    out = FormatText("player = VornScene.CreateLightObject(\"\", %f,%f,%f, \"%s\",\"%f,%f,%f,%f,%f,"
                     "%f,%f,%f,%f,%f,%f,%f\");\n",
                     m_center.x, m_center.y, m_center.z, record.c_str(), m.m[0][0], m.m[0][1],
                     m.m[0][2], m.m[1][0], m.m[1][1], m.m[1][2], m.m[2][0], m.m[2][1], m.m[2][2],
                     m.m[3][0], m.m[3][1], m.m[3][2]);
    // The limit covers the creation line only, before the attach line is added. A line of 500
    // characters or more is dropped whole, so the output is empty rather than a cut-off statement.
    if (out.size() >= kToStringBuffer)
    {
        OutputLog("error writing light objects.\r\n");
        out.clear();
        return;
    }
    out += "VornScene.Attach(player);\n";
}

// Hidden lights count as success and return 0; only a missing or invalid mesh gives RENDER_FAIL.
int CLightObject::Draw(SceneState* state)
{
    if (!ISceneServices::Get().AreLightsShown())
        return 0;
    IStaticMesh* mesh = m_mesh && m_mesh->IsValid() ? m_mesh->GetMesh() : nullptr;
    if (!mesh)
        return RENDER_FAIL;
    // The centre is added to the local translation and the render origin taken off: local x 1,
    // centre x 100 and origin x 90 draw the mesh at x 11.
    Matrix4 world = m_local;
    world.SetTranslation(world.GetTranslation() + m_center -
                         ISceneServices::Get().GetRenderOrigin());
    DrawStaticMesh(state, mesh, world);
    return 0;
}

} // namespace VornEngine
