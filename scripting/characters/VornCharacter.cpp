#include "scripting/characters/VornCharacter.h"

#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "core/assets/StoreEntities.h"
#include "models/vornx/CharModelInstance.h"
#include "models/vornx/VornXAnimInstance.h"
#include "scene/camera/AutoCamera.h"
#include "scene/root/SceneObject.h"
#include "scripting/handles/InvalidHandle.h"
#include "scripting/io/ScriptPaths.h"
#include "scripting/scene/ScriptScene.h"

#include <cmath>
#include <fstream>
#include <string>

#include <luabind/luabind.hpp>

using VornEngine::CBaseObject;
using VornEngine::CBipedObject;
using VornEngine::CBipedStateManager;
using VornEngine::CharModelInstance;

namespace VornScripting
{

VornCharacter::VornCharacter(CBaseObject* object)
{
    if (object != nullptr && object->GetMyType() >= CBaseObject::CATEGORY_FIRST_CHARACTER)
        m_object = CScriptHandle<CBaseObject>(object);
}

CBipedObject* VornCharacter::Biped(const char* method) const
{
    auto* biped = dynamic_cast<CBipedObject*>(m_object.Get());
    if (biped == nullptr && method != nullptr)
        WarnInvalidHandle("VornCharacter", method);
    return biped;
}

CharModelInstance* VornCharacter::Model(const char* method) const
{
    CBipedObject* biped = Biped(method);
    return biped != nullptr ? biped->GetCharModelInstance() : nullptr;
}

CBipedStateManager* VornCharacter::States(const char* method) const
{
    CBipedObject* biped = Biped(method);
    return biped != nullptr ? biped->GetBipedStateManager(true) : nullptr;
}

void VornCharacter::FallDown()
{
    if (CBipedObject* b = Biped("FallDown"))
        b->FallDown();
}

void VornCharacter::SetSpeedScale(float scale)
{
    if (CBipedObject* b = Biped("SetSpeedScale"))
        b->SetSpeedScale(scale);
}

float VornCharacter::GetSpeedScale() const
{
    CBipedObject* b = Biped("GetSpeedScale");
    return b != nullptr ? b->GetSpeedScale() : 0.0f;
}

void VornCharacter::SetSizeScale(float scale)
{
    if (CBipedObject* b = Biped("SetSizeScale"))
        b->SetSizeScale(scale);
}

float VornCharacter::GetSizeScale() const
{
    CBipedObject* b = Biped("GetSizeScale");
    return b != nullptr ? b->GetSizeScale() : 0.0f;
}

void VornCharacter::SetFocus()
{
    CBipedObject* b = Biped("SetFocus");
    VornEngine::CSceneObject* scene = GetScriptScene();
    if (b == nullptr || scene == nullptr || !b->IsGlobal())
        return;
    scene->SetCurrentPlayer(b);
    if (VornEngine::CAutoCamera* camera = scene->GetCamera())
        camera->SetFollowTarget(b, 3, 0);
}

void VornCharacter::ResetBaseModel(const VornAssetObject& asset)
{
    CBipedObject* b = Biped("ResetBaseModel");
    if (b != nullptr && asset.IsValid())
        b->ResetBaseModel(asset.GetEntity());
}

void VornCharacter::LoadStoredModel(int id)
{
    if (CBipedObject* b = Biped("LoadStoredModel"))
        b->LoadStoredModel(id);
}

void VornCharacter::SetSkin(int skin)
{
    if (CharModelInstance* m = Model("SetSkin"))
        m->SetSkin(skin);
}

void VornCharacter::AddAttachment(const VornAssetObject& asset, int attachmentId)
{
    CharModelInstance* m = Model("AddAttachment");
    if (m == nullptr || !asset.IsValid())
        return;
    VornEngine::AssetEntity* entity = asset.GetEntity();
    if (entity->GetType() == VornEngine::AssetType::VornX)
        m->AddAttachment(static_cast<VornEngine::VornXEntity*>(entity), attachmentId, -1);
    else if (entity->GetType() == VornEngine::AssetType::Mesh)
        m->AddMeshAttachment(static_cast<VornEngine::MeshEntity*>(entity), attachmentId, -1);
}

void VornCharacter::RemoveAttachment(int attachmentId)
{
    if (CharModelInstance* m = Model("RemoveAttachment"))
        m->AddAttachment(nullptr, attachmentId, -1);
}

int VornCharacter::GetSkin() const
{
    CharModelInstance* m = Model("GetSkin");
    return m != nullptr ? m->GetSkin() : 0;
}

void VornCharacter::PlayAnimationId(int id)
{
    if (CBipedStateManager* s = States("PlayAnimation"))
        s->AddAction(CBipedStateManager::ACTION_COMMAND, std::to_string(id).c_str());
}

void VornCharacter::PlayAnimation(const char* name)
{
    if (CBipedStateManager* s = States("PlayAnimation"))
        s->AddAction(CBipedStateManager::ACTION_COMMAND, name != nullptr ? name : "");
}

void VornCharacter::Stop()
{
    CBipedObject* b = Biped("Stop");
    if (b == nullptr)
        return;
    b->PopWaypoint();
    b->GetBipedStateManager(true)->AddAction(CBipedStateManager::ACTION_STOP);
}

void VornCharacter::MoveTo(float dx, float dy, float dz)
{
    if (CBipedObject* b = Biped("MoveTo"))
        b->MoveByOffset(VornEngine::Vector3(dx, dy, dz), false, false);
}

void VornCharacter::SetBodyParams(int p0, int p1, int p2, int p3, int p4)
{
    CharModelInstance* m = Model("SetBodyParams");
    if (m == nullptr)
        return;
    const int values[] = {p0, p1, p2, p3, p4};
    for (int i = 0; i < 5; ++i)
        if (values[i] >= 0)
            m->SetBodyParam(i, values[i]);
}

int VornCharacter::GetBodyParams(int index) const
{
    CharModelInstance* m = Model("GetBodyParams");
    return m != nullptr ? m->GetBodyParam(index) : 0;
}

void VornCharacter::SetDisplayOptions(int o0, int o1, int o2)
{
    CharModelInstance* m = Model("SetDisplayOptions");
    if (m == nullptr)
        return;
    const int values[] = {o0, o1, o2};
    for (int i = 0; i < 3; ++i)
        if (values[i] >= 0)
            m->SetDisplayOption(i, values[i] == 1);
}

bool VornCharacter::GetDisplayOptions(int index) const
{
    CharModelInstance* m = Model("GetDisplayOptions");
    return m == nullptr || m->GetDisplayOption(index);
}

void VornCharacter::SetCharacterSlot(int slot, int itemID)
{
    CharModelInstance* m = Model("SetCharacterSlot");
    if (m != nullptr && slot >= 0 && slot < CharModelInstance::EquipmentSlots && itemID >= 0)
        m->SetEquipment(slot, itemID);
}

int VornCharacter::GetCharacterSlotItemID(int slot) const
{
    CharModelInstance* m = Model("GetCharacterSlotItemID");
    if (m == nullptr || slot < 0 || slot >= CharModelInstance::EquipmentSlots)
        return -1;
    return m->GetEquipment(slot);
}

void VornCharacter::RefreshModel()
{
    if (CharModelInstance* m = Model("RefreshModel"))
    {
        m->SetEquipmentModified();
        m->SetModified();
    }
}

void VornCharacter::SaveToFile(const char* fileName)
{
    CharModelInstance* m = Model("SaveToFile");
    std::string path;
    if (m == nullptr || !m->IsCustomisable() || !CheckWritePath(fileName, "write", path))
        return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return;
    out << m->GetRace() << ' ' << m->GetGender() << "\r\n";
    out << int(m->GetDisplayOption(0)) << ' ' << int(m->GetDisplayOption(1)) << ' '
        << int(m->GetDisplayOption(2)) << "\r\n";
    for (int i = 0; i < 5; ++i)
        out << m->GetBodyParam(i) << (i < 4 ? " " : "\r\n");
    out << m->GetItemSet() << "\r\n";
    for (int slot = 0; slot < CharModelInstance::EquipmentSlots; ++slot)
        out << m->GetEquipment(slot) << "\r\n";
}

void VornCharacter::LoadFromFile(const char* fileName)
{
    CharModelInstance* m = Model("LoadFromFile");
    if (m == nullptr || !m->IsCustomisable() || fileName == nullptr ||
        !CheckReadPath(fileName, "read"))
        return;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return;
    // Each value read stands; the first one missing ends reading.
    int race = 0, gender = 0;
    if (!(in >> race >> gender))
        return;
    for (int i = 0; i < 3; ++i)
    {
        int option = 0;
        if (!(in >> option))
            return;
        m->SetDisplayOption(i, option == 1);
    }
    for (int i = 0; i < 5; ++i)
    {
        int value = 0;
        if (!(in >> value))
            return;
        m->SetBodyParam(i, value);
    }
    int itemSet = 0;
    if (!(in >> itemSet))
        return;
    m->SetItemSet(itemSet);
    if (itemSet != -1)
    {
        m->WearItemSet(itemSet, false);
        return;
    }
    for (int slot = 0; slot < CharModelInstance::EquipmentSlots; ++slot)
    {
        int item = 0;
        if (!(in >> item))
            return;
        m->SetEquipment(slot, item);
    }
}

void VornCharacter::MountOn(const char* target, float x, float y, float z, float facing)
{
    CBipedStateManager* s = States("MountOn");
    if (s == nullptr)
        return;
    s->SetPos(VornEngine::Vector3(x, y, z));
    s->SetTargetFacing(facing);
    s->AddAction(CBipedStateManager::ACTION_MOUNT, target != nullptr ? target : "");
}

bool VornCharacter::HasMountPoint(int /*point*/) const
{
    CBipedObject* b = Biped("HasMountPoint");
    VornEngine::CVornXAnimInstance* instance = b ? b->GetCharacterAnimInstance() : nullptr;
    return instance != nullptr && instance->HasAttachmentPoint(0);
}

bool VornCharacter::IsMounted() const
{
    CBipedObject* b = Biped("IsMounted");
    CBipedStateManager* s = b != nullptr ? b->GetBipedStateManager(false) : nullptr;
    return s != nullptr && s->IsMounted();
}

void VornCharacter::AddAction(int action)
{
    if (CBipedStateManager* s = States("AddAction"))
        s->AddAction(action);
}

void VornCharacter::AddActionWith(int action, const luabind::object& value)
{
    CBipedStateManager* s = States("AddAction");
    if (s == nullptr)
        return;
    const int type = luabind::type(value);
    if (action == CBipedStateManager::ACTION_COMMAND)
    {
        std::string key;
        if (type == LUA_TSTRING)
            key = luabind::object_cast<std::string>(value);
        else if (type == LUA_TNUMBER)
        {
            const char* command = CBipedStateManager::CommandOfKind(
                static_cast<int>(std::trunc(luabind::object_cast<double>(value))));
            key = command != nullptr ? command : "";
        }
        s->AddAction(action, key.c_str());
        return;
    }
    if (type == LUA_TSTRING)
        s->AddAction(action, luabind::object_cast<std::string>(value).c_str());
    else
        s->AddAction(CBipedStateManager::ACTION_COMMAND, "");
}

bool VornCharacter::WalkingOrRunning() const
{
    CBipedObject* b = Biped("WalkingOrRunning");
    if (b == nullptr)
        return true;
    CBipedStateManager* s = b->GetBipedStateManager(false);
    return s != nullptr && s->IsWalkMode();
}

double VornCharacter::GetCartoonFaceComponent(int component, int subValue) const
{
    CharModelInstance* m = Model("GetCartoonFaceComponent");
    VornEngine::CartoonFace* face = m != nullptr ? m->GetCartoonFace(true) : nullptr;
    if (face == nullptr || component < 0 || component > 6 || subValue < 0 || subValue > 5)
        return 0;
    return face->GetProperty(component, subValue);
}

void VornCharacter::SetCartoonFaceComponent(int component, int subValue, double value)
{
    CharModelInstance* m = Model("SetCartoonFaceComponent");
    VornEngine::CartoonFace* face = m != nullptr ? m->GetCartoonFace(true) : nullptr;
    if (face == nullptr || component < 0 || component > 6)
        return;
    if (subValue >= 0 && subValue <= 5)
        face->SetProperty(component, subValue, value);
    face->SetModified(true);
}

bool VornCharacter::IsSupportCartoonFace() const
{
    CharModelInstance* m = Model("IsSupportCartoonFace");
    return m != nullptr && m->SupportsCartoonFace();
}

bool VornCharacter::IsCustomModel() const
{
    CharModelInstance* m = Model("IsCustomModel");
    return m != nullptr && m->IsCustomisable();
}

int VornCharacter::GetGender() const
{
    CharModelInstance* m = Model("GetGender");
    return m != nullptr ? m->GetGender() : -1;
}

int VornCharacter::GetRaceID() const
{
    CharModelInstance* m = Model("GetRaceID");
    return m != nullptr ? m->GetRace() : -1;
}

} // namespace VornScripting
