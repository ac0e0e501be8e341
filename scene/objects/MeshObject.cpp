/*
 * Places, textures and draws one reference-counted mesh asset, along with the models and scripts
 * its file refers to. Initialisation takes the assets and picks a technique from the mesh's name;
 * drawing then pushes this object's textures into the mesh, sets lighting and shader constants,
 * and draws the mesh followed by its referenced models. Those models are built on first demand,
 * once the mesh is valid, and dropped when the mesh is replaced. Positions reach the renderer
 * relative to a render origin, which the world-space queries add back.
 */
#include "scene/objects/MeshObject.h"

#include "core/assets/StoreEntities.h"
#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/assets/XRefInstance.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/settings/VornEngineSettings.h"
#include "platform/math/GeometryHelpers.h"
#include "platform/text/NumberText.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"
#include "scene/objects/BoxClippingObject.h"
#include "scene/objects/MeshDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VornEngine
{

namespace
{
// The box a mesh entity keeps for the scene.
struct MeshClipping : IMeshSceneData
{
    CBoxClippingObject box;
};

// The lengths of the three axis rows. Lengths carry no sign, so a mirrored axis of scale -2
// measures 2.
Vector3 MeasuredScale(const Matrix4& m)
{
    return {Vector3(m.m[0][0], m.m[0][1], m.m[0][2]).Length(),
            Vector3(m.m[1][0], m.m[1][1], m.m[1][2]).Length(),
            Vector3(m.m[2][0], m.m[2][1], m.m[2][2]).Length()};
}

float ModelHeight(MeshEntity* mesh)
{
    const MeshFileFacts& facts = mesh->GetFacts();
    return facts.maximum[1] - facts.minimum[1];
}
} // namespace

// The box is kept on the mesh asset, so objects that share the mesh share one box, and each must
// update it with its own transform before use. The cast at the end requires that the asset's scene
// data be a MeshClipping.
CBoxClippingObject* GetMeshClippingObject(MeshEntity* mesh)
{
    if (!mesh || !mesh->IsValid())
        return nullptr;
    if (!mesh->GetSceneData())
    {
        auto clipping = std::make_unique<MeshClipping>();
        const MeshFileFacts& f = mesh->GetFacts();
        clipping->box.SetBox(Vector3(f.minimum[0], f.minimum[1], f.minimum[2]),
                             Vector3(f.maximum[0], f.maximum[1], f.maximum[2]));
        mesh->SetSceneData(std::move(clipping));
    }
    return &static_cast<MeshClipping*>(mesh->GetSceneData())->box;
}

CMeshObject::CMeshObject()
{
    m_technique = 2;
}

CMeshObject::~CMeshObject()
{
    // The instances go first because they were created from records held by the mesh, which is
    // released further down.
    DropXRefInstances();
    for (TextureEntity* t : m_textures)
        if (t)
            t->Release();
    if (m_mesh)
        m_mesh->Release();
    if (m_second)
        m_second->Release();
}

int CMeshObject::InitObject(MeshEntity* mesh, AssetEntity* second, float x, float y, float z)
{
    DropXRefInstances();
    m_xrefBuilt = false;
    m_xrefModels.clear();
    // The new asset is referenced before the old one is released, so passing the mesh already held
    // cannot drop its last reference in between. The second asset follows the same order.
    if (mesh)
        mesh->AddRef();
    if (m_mesh)
        m_mesh->Release();
    m_mesh = mesh;
    if (second)
        second->AddRef();
    if (m_second)
        m_second->Release();
    m_second = second;

    // Suffixes: "_b.x" and the like, read backwards from four before the end, at most five.
    const std::string name = mesh ? mesh->GetKey().name : std::string();
    // For "tree_b_t.x", ten characters long, reading starts at 6 and finds "_t", then "_b" at 4,
    // and stops at 2, where there is no underscore. An unknown letter is skipped without ending
    // the scan, and a name shorter than four characters is not scanned at all.
    int at = static_cast<int>(name.size()) - 4;
    for (int read = 0; read < 5 && at >= 0; ++read, at -= 2)
    {
        if (name[size_t(at)] != '_' || size_t(at) + 1 >= name.size())
            break;
        switch (name[size_t(at) + 1])
        {
        case 'b':
            m_flags |= FLAG_BILLBOARD;
            break;
        case 'p':
            m_flags |= FLAG_BILLBOARD;
            SetTransparent(true);
            m_unlit = true;
            break;
        case 'd':
            m_unlit = true;
            break;
        case 'r':
            m_flags |= FLAG_SHADOW_RECEIVER_MESH;
            break;
        case 't':
            SetTransparent(true);
            break;
        case 'v':
            m_flags |= FLAG_VEGETATION_MESH;
            break;
        default:
            break;
        }
    }
    m_position = Vector3(x, y, z);
    // Shadow receiving wins over unlit, and both win over the technique the mesh itself asks for.
    if (m_flags & FLAG_SHADOW_RECEIVER_MESH)
        m_technique = 6;
    else if (m_unlit)
        m_technique = 9;
    else
        m_technique = mesh ? mesh->GetPrimaryTechniqueHandle() : 2;
    // Techniques other than the normal one start fully built. This test comes before the
    // vegetation switch, so a mesh switched there keeps the progress it had.
    if (m_technique != TECHNIQUE_NORMAL)
        SetCtorPercentage(1);
    if ((m_flags & FLAG_VEGETATION_MESH) && m_technique == TECHNIQUE_NORMAL)
        m_technique = TECHNIQUE_VEGETATION;
    return 0;
}

IStaticMesh* CMeshObject::ValidMesh()
{
    if (!m_mesh || !m_mesh->IsValid())
        return nullptr;
    IStaticMesh* mesh = m_mesh->GetMesh();
    // Validity is tested again because fetching the mesh can load it on demand, and that load can
    // fail.
    return m_mesh->IsValid() ? mesh : nullptr;
}

AssetEntity* CMeshObject::GetPrimaryAsset()
{
    return m_mesh;
}

void CMeshObject::GetRenderMatrix(Matrix4& out)
{
    float f = m_facing;
    Vector3 eye;
    if ((m_flags & FLAG_BILLBOARD) && ISceneServices::Get().GetCameraEye(eye))
    {
        // The arctangent gives the same angle for offsets (1, 1) and (-1, -1), so the sign of dx
        // picks the half turn. With facing 0 and a = 0.785, the first yields 0.785 and the second
        // -2.356, which point opposite ways.
        const float dx = m_position.x - eye.x, dz = m_position.z - eye.z;
        const float a = std::atan(dx != 0 ? dz / dx : (dz >= 0 ? INFINITY : -INFINITY));
        f = dx > 0 ? f - a + 1.5707964f : f - (a + 1.5707964f);
    }
    // The local transform applies first, then the facing, so a local translation turns with the
    // object. The position is added afterwards and is not rotated; subtracting the render origin
    // makes the result relative to it.
    out = m_local * Matrix4::RotationY(f);
    out.SetTranslation(out.GetTranslation() + m_position - ISceneServices::Get().GetRenderOrigin());
}

void CMeshObject::Rotate(float x, float y, float z)
{
    // Pre-multiplying turns the mesh about its own origin and leaves the local translation as it
    // was.
    PreRotate(m_local, x, y, z);
}

void CMeshObject::SetRotation(const Quaternion& rotation)
{
    Vector3 scale(1, 1, 1), translation;
    Quaternion current;
    // A transform that cannot be decomposed is left unchanged.
    if (!m_local.Decompose(scale, current, translation))
        return;
    // Uniform scaling only: the builder takes one factor.
    m_local = Matrix4::Scaling(scale.x, scale.y, scale.z) * Matrix4::RotationQuaternion(rotation);
    // The rebuilt product of scale and rotation has no translation, so the old one is put back.
    m_local.SetTranslation(translation);
}

void CMeshObject::GetRotation(Quaternion& out)
{
    Vector3 scale, translation;
    if (!m_local.Decompose(scale, out, translation))
        out = Quaternion();
}

void CMeshObject::SetScaling(float s)
{
    // Sets an absolute scale by dividing out the present one. With row lengths 2, 2 and 4 and s =
    // 3, the factors are 1.5, 1.5 and 0.75, so all rows end at length 3. A zero row has no usable
    // factor, and the call then changes nothing.
    const Vector3 current = MeasuredScale(m_local);
    if (current.x == 0 || current.y == 0 || current.z == 0)
        return;
    m_local = Matrix4::Scaling(s / current.x, s / current.y, s / current.z) * m_local;
}

float CMeshObject::GetScaling()
{
    const Vector3 s = MeasuredScale(m_local);
    // Under uneven scaling the largest axis is reported.
    return std::max(s.x, std::max(s.y, s.z));
}

CBaseObject* CMeshObject::GetViewClippingObject()
{
    CBoxClippingObject* box = GetMeshClippingObject(m_mesh);
    if (!box)
        return this;
    // The shared box holds this object's placement only until another object with the same mesh
    // asks for it, so use the result at once. Without a box the object stands in for itself.
    box->Update(m_local, m_position, m_facing);
    return box;
}

// ---- Replaceable textures ----

int CMeshObject::GetNumReplaceableTextures()
{
    IStaticMesh* mesh = ValidMesh();
    return mesh ? mesh->GetNumReplaceableTextures() : 0;
}

TextureEntity* CMeshObject::GetDefaultReplaceableTexture(int slot)
{
    IStaticMesh* mesh = ValidMesh();
    return mesh ? mesh->GetDefaultReplaceableTexture(slot) : nullptr;
}

TextureEntity* CMeshObject::GetReplaceableTexture(int slot)
{
    IStaticMesh* mesh = ValidMesh();
    TextureEntity* fallback = mesh ? mesh->GetDefaultReplaceableTexture(slot) : nullptr;
    // A slot counts as replaceable only if the mesh has a default for it; otherwise null is
    // returned even when a texture was set here.
    if (!fallback)
        return nullptr;
    if (slot < static_cast<int>(m_textures.size()) && m_textures[size_t(slot)])
        return m_textures[size_t(slot)];
    // The first read stores the default as this object's own texture, which takes a reference and
    // passes it on to the referenced models.
    SetReplaceableTexture(slot, fallback);
    return fallback;
}

bool CMeshObject::SetReplaceableTexture(int slot, TextureEntity* texture)
{
    if (slot < 0 || slot > kMaxReplaceableSlot)
        return false;
    // Setting slot 5 on an empty array makes six entries, the first five null. The highest slot
    // accepted is kMaxReplaceableSlot itself.
    if (m_textures.size() < size_t(slot) + 1)
        m_textures.resize(size_t(slot) + 1, nullptr);
    // Reference before release, so setting the same texture again is harmless. A null texture
    // empties the slot, and the next read fills it with the default again.
    if (texture)
        texture->AddRef();
    if (m_textures[size_t(slot)])
        m_textures[size_t(slot)]->Release();
    m_textures[size_t(slot)] = texture;
    for (const std::unique_ptr<IXRefInstance>& instance : GetXRefInstances())
        instance->SetReplaceableTexture(slot, texture);
    return true;
}

// ---- XRef ----

const std::vector<const XRefObjectRecord*>& CMeshObject::GetXRefModels()
{
    // An invalid mesh leaves the flag clear, so a later call tries again.
    if (!m_xrefBuilt)
        if (IStaticMesh* mesh = ValidMesh())
        {
            // Set before the loop, so that a call back into this method while an instance is being
            // created does not scan the records again.
            m_xrefBuilt = true;
            for (int i = 0; i < mesh->GetXRefObjectCount(); ++i)
                if (const XRefObjectRecord* r = mesh->GetXRefObject(i))
                    if (r->type == XRefObjectRecord::KIND_MODEL)
                    {
                        // The record is kept even if there is no factory or no instance comes
                        // back, so indices into the two lists need not match.
                        m_xrefModels.push_back(r);
                        IXRefInstanceFactory* factory = XRefInstanceFactory();
                        if (auto instance = factory ? factory->Create(this, *r) : nullptr)
                            m_xrefInstances.push_back(std::move(instance));
                    }
        }
    return m_xrefModels;
}

const std::vector<std::unique_ptr<IXRefInstance>>& CMeshObject::GetXRefInstances()
{
    // Called for its side effect of building the instances.
    GetXRefModels();
    return m_xrefInstances;
}

void CMeshObject::DropXRefInstances()
{
    // Each instance is cleaned up before any is destroyed. The record list and the built flag stay
    // as they are, so a caller that changes the mesh must reset them.
    for (const std::unique_ptr<IXRefInstance>& instance : m_xrefInstances)
        instance->Cleanup();
    m_xrefInstances.clear();
}

const XRefObjectRecord* CMeshObject::XRefScript(int index)
{
    IStaticMesh* mesh = ValidMesh();
    if (!mesh || index < 0)
        return nullptr;
    int seen = 0;
    for (int i = 0; i < mesh->GetXRefObjectCount(); ++i)
    {
        const XRefObjectRecord* r = mesh->GetXRefObject(i);
        // The index counts script records alone. With kinds model, script, model, script, index 1
        // returns the fourth record.
        if (r && r->type == XRefObjectRecord::KIND_SCRIPT && seen++ == index)
            return r;
    }
    return nullptr;
}

int CMeshObject::GetXRefScriptCount()
{
    IStaticMesh* mesh = ValidMesh();
    int count = 0;
    for (int i = 0; mesh && i < mesh->GetXRefObjectCount(); ++i)
        if (const XRefObjectRecord* r = mesh->GetXRefObject(i))
            count += r->type == XRefObjectRecord::KIND_SCRIPT;
    return count;
}

const char* CMeshObject::GetXRefScript(int index)
{
    const XRefObjectRecord* r = XRefScript(index);
    // The pointer leads into the record's own string and lives no longer than that record.
    return r ? r->fileName.c_str() : nullptr;
}

Matrix4 CMeshObject::XRefMatrix(const XRefObjectRecord& record)
{
    Matrix4 render;
    GetRenderMatrix(render);
    render.SetTranslation(render.GetTranslation() - GetRenderOffset());
    return record.localTransform * render;
}

Vector3 CMeshObject::GetXRefScriptPosition(int index)
{
    const XRefObjectRecord* r = XRefScript(index);
    if (!r)
        return Vector3();
    Matrix4 render;
    GetRenderMatrix(render);
    // The render matrix is relative to the render origin, so the origin is added back to give a
    // scene position.
    return Vector3::TransformCoord(r->origin, r->localTransform * render) +
           ISceneServices::Get().GetRenderOrigin();
}

Vector3 CMeshObject::GetXRefScriptScaling(int index)
{
    const XRefObjectRecord* r = XRefScript(index);
    if (!r)
        return Vector3(1, 1, 1);
    const Matrix4 m = XRefMatrix(*r);
    // Subtracting the transformed origin cancels the translation. A matrix that only scales by 2,
    // 3 and 4 gives (2, 3, 4); a rotation would turn that diagonal as well.
    return Vector3::TransformCoord(Vector3(1, 1, 1), m) - Vector3::TransformCoord(Vector3(), m);
}

float CMeshObject::GetXRefScriptFacing(int index)
{
    const XRefObjectRecord* r = XRefScript(index);
    if (!r)
        return 0;
    const Matrix4 m = XRefMatrix(*r);
    float facing = 0;
    // The facing runs from the transformed origin towards the transformed X axis point, and is 0
    // when no angle can be computed.
    if (!ComputeFacingTarget(Vector3::TransformCoord(Vector3(), m),
                             Vector3::TransformCoord(Vector3(1, 0, 0), m), facing))
        return 0;
    return facing;
}

const char* CMeshObject::GetXRefScriptLocalMatrix(int index)
{
    static char buffer[256];
    const XRefObjectRecord* r = XRefScript(index);
    if (!r)
        return nullptr;
    const Matrix4 m = XRefMatrix(*r);
    const std::string text =
        FormatText("%f,%f,%f,%f,%f,%f,%f,%f,%f,0,0,0", m.m[0][0], m.m[0][1], m.m[0][2], m.m[1][0],
                   m.m[1][1], m.m[1][2], m.m[2][0], m.m[2][1], m.m[2][2]);
    // Floats of great magnitude print dozens of digits, so nine of them can outgrow the buffer;
    // the caller then gets null instead of cut text.
    if (text.size() >= sizeof buffer)
        return nullptr;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

// ---- Drawing ----

void CMeshObject::AdvanceProgress(double elapsed, float height)
{
    const float speed = EngineGlobals::GetSettings()->GetCtorSpeed();
    // Speed is height built per unit of time: speed 2 over 0.5 on a model 4 high adds 0.25. A flat
    // model divides by 1 instead of zero.
    float p = m_progress + float(speed * elapsed / (height != 0 ? height : 1.0f));
    SetCtorPercentage(std::max(0.0f, std::min(1.0f, p)));
}

int CMeshObject::Draw(SceneState* state)
{
    IStaticMesh* mesh = ValidMesh();
    if (!mesh)
        return RENDER_FAIL;
    if (state)
        state->currentObject = this;
    // The mesh data belongs to an asset that other objects can share, so it may still hold their
    // textures. This object's own are put in before each draw, and only where they differ.
    for (int i = 0; i < mesh->GetNumReplaceableTextures(); ++i)
        if (mesh->GetDefaultReplaceableTexture(i))
        {
            TextureEntity* t = GetReplaceableTexture(i);
            if (t != mesh->GetReplaceableTexture(i))
                mesh->SetReplaceableTexture(i, t);
        }
    EffectLibrary* library = EngineGlobals::GetEffectManager();
    if (library)
    {
        CBaseObject* clip = GetViewClippingObject();
        Vector3 centre = clip->GetRenderOffset();
        // The light is gathered around the middle of the clipping object, so its offset is raised
        // by half its height.
        centre.y += clip->GetHeight() / 2;
        library->ApplyLocalLighting(centre, clip->GetPhysicsRadius());
    }
    const double elapsed = state ? state->elapsedTime : 0.0;
    const float height = ModelHeight(m_mesh);
    CEffectFile* effect = library ? library->GetCurrentEffectFile() : nullptr;
    if (effect && m_technique == TECHNIQUE_CONSTRUCTION)
    {
        // The built part rises from the model's base, wherever its origin lies.
        const float built = m_mesh->GetFacts().minimum[1] + height * m_progress;
        // For a model from -1 to 3 in height at progress 0.25, the first component is -1 + 4 *
        // 0.25 = 0.
        const Vector4 ctor(built, EngineGlobals::GetSettings()->GetCtorSpeed(), 1, 0.1f);
        effect->SetParameter(CEffectFile::k_ConstVector0, &ctor, sizeof ctor);
    }
    else if (effect && m_technique == TECHNIQUE_VEGETATION)
    {
        const Vector3 o = ISceneServices::Get().GetRenderOrigin();
        // Truncation keeps the sign while bringing the value within 6 of zero: 14 becomes 2 and
        // -14 becomes -2.
        auto reduce = [](float v) { return v - 6.0f * std::trunc(v / 6.0f); };
        const Vector4 wind(EngineGlobals::GetGameTime(), std::max(height, 1.0f), reduce(o.x),
                           reduce(o.z));
        effect->SetParameter(CEffectFile::k_ConstVector0, &wind, sizeof wind);
    }
    // Progress moves on after the constants are set, so this draw shows the value from before the
    // step. It advances without an effect too, but a null state gives no elapsed time.
    if (m_technique == TECHNIQUE_CONSTRUCTION)
        AdvanceProgress(elapsed, height);
    Matrix4 world;
    GetRenderMatrix(world);
    DrawStaticMesh(state, mesh, world);
    // This may build the instances on the first draw; they are drawn after the mesh, once its
    // world matrix is off the stack.
    for (const std::unique_ptr<IXRefInstance>& instance : GetXRefInstances())
        instance->Draw(state);
    return 0;
}

} // namespace VornEngine
