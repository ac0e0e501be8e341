/*
 * Wraps an inner mesh object and a static physics actor as one scene object. InitObject creates
 * the mesh, and a later LoadPhysics builds the actor from the mesh's asset and world matrix.
 * Position and facing are held here and pushed into the mesh, while rotation, scaling, technique
 * and transparency are forwarded to it. Most forwarding calls do nothing or fall back to a default
 * while there is no mesh. The actor belongs to the physics world, so it is given back through that
 * world and can also be withdrawn by it.
 */
#include "characters/physics/MeshPhysicsObject.h"

#include "core/assets/StoreEntities.h"
#include "core/assets/TextureEntity.h"
#include "platform/log/OutputLog.h"
#include "platform/math/GeometryHelpers.h"
#include "platform/text/LuaStringText.h"
#include "platform/text/NumberText.h"
#include "scene/SceneServices.h"
#include "scene/objects/MeshObject.h"
#include "scene/tiles/SceneTileRoot.h"

#include <algorithm>

namespace VornEngine
{

namespace
{
// A quoted Lua string of the text.
std::string Quoted(const std::string& text)
{
    return "\"" + EscapeLuaString(text) + "\"";
}

// A long-bracket literal when the text fits one, else a quoted string.
std::string LongBracketed(const std::string& text)
{
    // Line breaks force the quoted form, because Lua drops one directly after the opening brackets
    // and normalises the others. A path such as a\b.x becomes [[a\b.x]] with its backslash
    // unescaped.
    const bool fits = text.find("]]") == std::string::npos &&
                      text.find('\r') == std::string::npos && text.find('\n') == std::string::npos;
    return fits ? "[[" + text + "]]" : Quoted(text);
}
} // namespace

CMeshPhysicsObject::CMeshPhysicsObject()
{
    SetMyType(CATEGORY_MESH);
    m_technique = 2;
}

CMeshPhysicsObject::~CMeshPhysicsObject()
{
    ReleaseActor();
    DestroyMesh();
}

void CMeshPhysicsObject::ReleaseActor()
{
    if (!m_actor)
        return;
    // Without a world there is nothing to give the actor back to: a world that shuts down has
    // already cleared its owners' pointers through ForgetPhysicsActor.
    if (CPhysicsWorld* world = CPhysicsWorld::GetInstance())
        world->ReleaseActor(m_actor);
    m_actor = nullptr;
}

void CMeshPhysicsObject::DestroyMesh()
{
    if (m_mesh)
        m_mesh->Release();
    // Cleared so that the destructor can run after Cleanup without releasing the mesh twice.
    m_mesh = nullptr;
}

void CMeshPhysicsObject::InitObject(MeshEntity* mesh, float obbX, float obbY, float obbZ,
                                    bool enablePhysics, const Matrix4& localTransform)
{
    // Suffixes: pairs read backwards from four before the end, at most five.
    const std::string name = mesh ? mesh->GetKey().name : std::string();
    // For "wall_b_r.x" (10 characters) reading starts at index 6: "_r" sets the early-build flag,
    // then "_b" at index 4 turns physics off, and the 'l' at index 2 ends the loop. Other letters
    // after an underscore are passed over. A name shorter than four characters, or no mesh, gives
    // a negative index and no suffixes.
    int at = static_cast<int>(name.size()) - 4;
    for (int read = 0; read < 5 && at >= 0; ++read, at -= 2)
    {
        if (name[size_t(at)] != '_' || size_t(at) + 1 >= name.size())
            break;
        const char kind = name[size_t(at) + 1];
        if (kind == 'a' || kind == 'b' || kind == 'p')
            enablePhysics = false;
        else if (kind == 'r')
            m_flags |= FLAG_PHYSICS_BEFORE_BUILT;
    }
    m_physicsFlags = enablePhysics ? PHYSICS_ON : PHYSICS_OFF;
    SetBoundingBox(obbX, obbY, obbZ, 0);
    // The old actor and mesh go before the new mesh is made, so InitObject can be called again on
    // the same object. The next LoadPhysics then builds an actor for the new mesh.
    ReleaseActor();
    DestroyMesh();
    m_mesh = new CMeshObject();
    m_mesh->InitObject(mesh, nullptr, static_cast<float>(m_meshSettings[0]),
                       static_cast<float>(m_meshSettings[1]),
                       static_cast<float>(m_meshSettings[2]));
    m_mesh->SetMyType(CATEGORY_INNER_MESH);
    m_mesh->SetBoundingBox(obbX, obbY, obbZ, 0);
    m_mesh->SetLocalTransform(localTransform);
    PushPlacement();
}

// Runs before the mesh's matrix is used, so this object's position and facing win over values set
// directly on the mesh that GetMeshObject hands out.
void CMeshPhysicsObject::PushPlacement()
{
    if (!m_mesh)
        return;
    m_mesh->SetPosition(m_position);
    m_mesh->SetFacing(m_facing);
}

Matrix4 CMeshPhysicsObject::GetWorldMatrix()
{
    Matrix4 world = Matrix4::Identity();
    if (!m_mesh)
        return world;
    PushPlacement();
    m_mesh->GetRenderMatrix(world);
    // The render matrix is relative to the render origin. Adding the origin back gives the actor a
    // pose that does not depend on where the origin was when it was built.
    world.SetTranslation(world.GetTranslation() + ISceneServices::Get().GetRenderOrigin());
    return world;
}

void CMeshPhysicsObject::LoadPhysics()
{
    if (!IsPhysicsEnabled() || m_actor || !m_mesh)
        return;
    if (m_mesh->GetCtorPercentage() < 1.0f && !(m_flags & FLAG_PHYSICS_BEFORE_BUILT))
        return;
    CPhysicsWorld* world = CPhysicsWorld::GetInstance();
    auto* mesh = static_cast<MeshEntity*>(m_mesh->GetPrimaryAsset());
    // A missing world counts as a failed build too. The off value set below then stops later calls
    // at the first check instead of repeating the attempt, until EnablePhysics(true) clears it.
    m_actor = world ? world->CreateStaticMesh(mesh, GetWorldMatrix()) : nullptr;
    // The owner link lets a ray hit name this object and lets the world clear m_actor when it
    // shuts down.
    if (m_actor)
        world->SetActorOwner(m_actor, this);
    else
        EnablePhysics(false);
}

void CMeshPhysicsObject::EnablePhysics(bool enable)
{
    if (enable)
    {
        // Only the off bit decides. An object initialised with physics off goes from 4 to 0 here
        // and counts as enabled, although PHYSICS_ON is not set; one switched off later holds 5
        // and returns to 1.
        m_physicsFlags &= ~uint32_t(PHYSICS_OFF);
        return;
    }
    ReleaseActor();
    m_physicsFlags |= PHYSICS_OFF;
}

// Writes a Lua script that recreates the object: load the asset, create the object, restore
// changed textures, then place and attach it. Without a mesh asset the result stays empty.
void CMeshPhysicsObject::ToString(std::string& out, int32_t flags)
{
    out.clear();
    AssetEntity* mesh = m_mesh ? m_mesh->GetPrimaryAsset() : nullptr;
    if (!mesh)
    {
        OutputLog("mesh entity not found when converting mesh physics object to string.");
        return;
    }
    if (!(flags & TOSTRING_NO_ASSET_LINE))
        out += "asset = VornAsset.LoadStaticMesh(\"\", " +
               LongBracketed(mesh->GetKey().ToString()) + ");\n";
    const std::string& name = GetIdentifier();
    // Only a global name is written out; any other identifier becomes an empty string.
    out += "player = VornScene.CreateMeshPhysicsObject(" +
           Quoted(CSceneTileRoot::IsGlobalName(name) ? name : std::string()) + ", asset, ";
    float w = 0, h = 0, d = 0, facing = 0;
    m_mesh->GetBoundingBox(&w, &h, &d, &facing);
    const Matrix4& m = m_mesh->GetLocalTransform();
    // The twelve numbers are the first three columns of the local transform, row by row, with the
    // translation last. The fourth column is left out.
    out += FormatText("%f,%f,%f, %s, \"%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f\");\n", w, h, d,
                      IsPhysicsEnabled() ? "true" : "false", m(0, 0), m(0, 1), m(0, 2), m(1, 0),
                      m(1, 1), m(1, 2), m(2, 0), m(2, 1), m(2, 2), m(3, 0), m(3, 1), m(3, 2));
    for (int i = 0; i < m_mesh->GetNumReplaceableTextures(); ++i)
    {
        // A slot's default texture is the one the mesh marks replaceable.
        TextureEntity* current = m_mesh->GetReplaceableTexture(i);
        TextureEntity* standard = m_mesh->GetDefaultReplaceableTexture(i);
        if (current && standard && current != standard)
        {
            out += FormatText("player:SetReplaceableTexture(%d, VornAsset.LoadTexture(\"\",", i) +
                   Quoted(current->GetKey().ToString()) + ",1));\n";
        }
    }
    out += FormatText("player:SetPosition(%f, %f, %f);player:SetFacing(%f);%s(player);\n",
                      m_position.x, m_position.y, m_position.z, facing,
                      (flags & TOSTRING_LOADER) ? "sceneLoader:AddChild" : "VornScene.Attach");
}

int32_t CMeshPhysicsObject::GetPrimaryTechniqueHandle()
{
    return m_mesh ? m_mesh->GetPrimaryTechniqueHandle() : CBaseObject::GetPrimaryTechniqueHandle();
}

void CMeshPhysicsObject::SetPrimaryTechniqueHandle(int32_t handle)
{
    if (m_mesh)
        m_mesh->SetPrimaryTechniqueHandle(handle);
    else
        CBaseObject::SetPrimaryTechniqueHandle(handle);
}

bool CMeshPhysicsObject::IsTransparent()
{
    return m_mesh && m_mesh->IsTransparent();
}

void CMeshPhysicsObject::SetTransparent(bool transparent)
{
    if (m_mesh)
        m_mesh->SetTransparent(transparent);
}

void CMeshPhysicsObject::OnSelect()
{
    if (m_mesh)
        m_mesh->OnSelect();
}

void CMeshPhysicsObject::OnDeselect()
{
    if (m_mesh)
        m_mesh->OnDeselect();
}

void CMeshPhysicsObject::Cleanup()
{
    ReleaseActor();
    DestroyMesh();
}

int CMeshPhysicsObject::Draw(SceneState* state)
{
    if (!IsVisible() || !m_mesh)
        return 0;
    PushPlacement();
    return m_mesh->Draw(state);
}

void CMeshPhysicsObject::GetRenderMatrix(Matrix4& out)
{
    if (!m_mesh)
        return CBaseObject::GetRenderMatrix(out);
    PushPlacement();
    m_mesh->GetRenderMatrix(out);
}

void CMeshPhysicsObject::SetPosition(const Vector3& position)
{
    m_position = position;
    if (m_mesh)
        m_mesh->SetPosition(position);
}

// Rotation and scaling are kept only in the mesh object. A call before InitObject is lost, and a
// further InitObject starts from a new mesh without them, whereas position and facing are pushed
// again.
void CMeshPhysicsObject::Rotate(float x, float y, float z)
{
    if (m_mesh)
        m_mesh->Rotate(x, y, z);
}

void CMeshPhysicsObject::SetRotation(const Quaternion& rotation)
{
    if (m_mesh)
        m_mesh->SetRotation(rotation);
}

void CMeshPhysicsObject::GetRotation(Quaternion& out)
{
    if (m_mesh)
        m_mesh->GetRotation(out);
    else
        CBaseObject::GetRotation(out);
}

void CMeshPhysicsObject::SetScaling(float scaling)
{
    if (m_mesh)
        m_mesh->SetScaling(scaling);
}

float CMeshPhysicsObject::GetScaling()
{
    if (!m_mesh)
        return 0;
    float sx = 0, sy = 0, sz = 0;
    // Axis scalings of 1, 2 and 0.5 give 2.
    ComputeMatrixScaling(m_mesh->GetLocalTransform(), &sx, &sy, &sz);
    return std::max(sx, std::max(sy, sz));
}

void CMeshPhysicsObject::Reset()
{
    if (m_mesh)
        m_mesh->Reset();
}

void CMeshPhysicsObject::SetFacing(float facing)
{
    m_facing = facing;
    if (m_mesh)
        m_mesh->SetFacing(facing);
}

AssetEntity* CMeshPhysicsObject::GetPrimaryAsset()
{
    return m_mesh ? m_mesh->GetPrimaryAsset() : nullptr;
}

float CMeshPhysicsObject::GetCtorPercentage()
{
    // Without a mesh nothing is left to build, so the object reports itself complete.
    return m_mesh ? m_mesh->GetCtorPercentage() : 1.0f;
}

void CMeshPhysicsObject::SetCtorPercentage(float percentage)
{
    if (m_mesh)
        m_mesh->SetCtorPercentage(percentage);
}

void CMeshPhysicsObject::UpdateTechniqueForProgress()
{
    if (m_mesh)
        m_mesh->UpdateTechniqueForProgress();
}

void CMeshPhysicsObject::OnDetach(int32_t flags)
{
    CBaseObject::OnDetach(flags);
    // A bit test: flags 3 releases the actor, flags 4 keeps it. The mesh gets the same flags but
    // is not destroyed here.
    if (flags & 2)
        ReleaseActor();
    if (m_mesh)
        m_mesh->OnDetach(flags);
}

CBaseObject* CMeshPhysicsObject::GetViewClippingObject()
{
    if (!m_mesh)
        return this;
    // The caller works with the returned mesh directly, so it must be placed before it is handed
    // out.
    PushPlacement();
    return m_mesh;
}

} // namespace VornEngine
