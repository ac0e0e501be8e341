// What hangs on a character: script attachments and effects, and the models of the equipment
// slots that show one (head, shoulders, both hands), with the item path rules.

#include "models/vornx/CharModelInstance.h"

#include "core/assets/StoreEntities.h"
#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "infocenter/providers/CharacterDB.h"
#include "models/vornx/CharTextureSections.h"

#include <cstring>

namespace VornEngine
{
namespace
{

using VornInfoCenter::CharacterDB;

constexpr int kItemTypeHead = 1;
constexpr int kItemTypeSkirt = 14;
// A head item whose first geoset-visibility number is above this hides the hair.
constexpr int kHairHidingVisibility = 245;

// Looks only behind the last slash, so "a.b/c" has no extension.
bool HasExtension(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return name.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

// True for names such as "helm_F" or "helm_u", which already say whom they fit, so MakeItemPath
// doesn't add another letter.
bool EndsInGenderLetter(const std::string& name)
{
    const size_t n = name.size();
    return n >= 2 && name[n - 2] == '_' && std::strchr("FMUfmu", name[n - 1]) != nullptr;
}

} // namespace

void CharModelInstance::RemoveAttachment(int32_t slotKey, int32_t attachmentPoint)
{
    // Every script attachment shares one key: only the point's own is removed.
    if (slotKey == ScriptSlotKey)
        GetRoot().RemoveChildrenBySlot(slotKey, attachmentPoint);
    else
        GetRoot().RemoveChildrenBySlot(slotKey);
}

void CharModelInstance::AddAttachment(VornXEntity* model, int32_t attachmentPoint, int32_t slotKey)
{
    // Removing first keeps one attachment per key, or per point for script attachments; without it
    // a second call would stack models.
    RemoveAttachment(slotKey, attachmentPoint);
    GetRoot().AddModelChild(model, attachmentPoint, slotKey, 1.0f);
}

void CharModelInstance::AddMeshAttachment(MeshEntity* mesh, int32_t attachmentPoint,
                                          int32_t slotKey)
{
    RemoveAttachment(slotKey, attachmentPoint);
    GetRoot().AddMeshChild(mesh, attachmentPoint, slotKey, 1.0f);
}

void CharModelInstance::AttachEffect(int32_t effectID, int32_t attachmentPoint, int32_t slotKey)
{
    // A negative ID means "take the effect away".
    if (effectID < 0)
    {
        RemoveAttachment(slotKey, attachmentPoint);
        return;
    }
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    VornXEntity* effect = assets ? assets->GetDefaultMissile(effectID) : nullptr;
    // The lookup comes before any removal, so an unknown effect leaves the present attachment in
    // place.
    if (!effect)
        return;
    AddAttachment(effect, attachmentPoint, slotKey);
    effect->Release();
}

// Rebuilds the four slots that show a model. UpdateModel runs it before UpdateTexturesAndGeosets,
// which reads two of its results: whether the head item hides the hair, and which slots were
// emptied because nothing could be attached.
void CharModelInstance::UpdateEquipment()
{
    if (!m_equipmentModified)
        return;
    m_equipmentModified = false;
    if (!m_customisable)
        return;
    for (int slot : {0, 2, 10, 11})
        UpdateEquipmentSlot(slot);
}

void CharModelInstance::UpdateEquipmentSlot(int slot)
{
    if (!m_customisable || slot < 0 || slot >= EquipmentSlots)
        return;
    // The slot number is the key its models are attached under, so this removes what the previous
    // item left, both shoulders included.
    GetRoot().RemoveChildrenBySlot(slot);
    if (m_equipment[slot] == 0)
    {
        // With the head slot empty, the hair comes back and the next texture rebuild no longer
        // hides it.
        if (slot == 0)
        {
            m_hairShown = true;
            m_headHidesHair = false;
        }
        return;
    }
    int directory = 0;
    // Attachment points for the first and second model; only the shoulders use both.
    int32_t points[2] = {-1, -1};
    switch (slot)
    {
    case 0:
        directory = REGION_HEAD, points[0] = 11;
        break;
    case 2:
        directory = REGION_SHOULDER, points[0] = 6, points[1] = 5;
        break;
    case 10:
        directory = REGION_WEAPON, points[0] = 1;
        break;
    case 11:
        directory = REGION_WEAPON, points[0] = 2;
        break;
    default:
        return;
    }
    CharacterDB& db = CharacterDB::GetInstance();
    int type = 0, display = -1;
    // A failed lookup doesn't return early: with no display the names stay empty, nothing gets
    // attached, and the slot is emptied at the end.
    if (!db.GetItemTypeAndModel(m_equipment[slot], type, display))
        display = -1;
    // Type 14 in either hand slot isn't held in the hand: it takes its model from the skirt folder
    // and hangs at point 0.
    if ((slot == 10 || slot == 11) && type == kItemTypeSkirt)
        directory = REGION_SKIRT, points[0] = 0;
    std::string models[2], skins[2];
    int visuals = 0, visibility1 = 0, visibility2 = 0;
    if (display >= 0)
        db.GetItemDisplayModels(display, models[0], models[1], skins[0], skins[1], visuals,
                                visibility1, visibility2);
    if (slot == 0)
    {
        // A value of 246 hides the hair, 245 doesn't. The result is kept in its own flag because
        // UpdateTexturesAndGeosets sets m_hairShown anew from the database and then needs to know
        // about the head item.
        m_headHidesHair = type == kItemTypeHead && visibility1 > kHairHidingVisibility;
        if (m_headHidesHair)
            m_hairShown = false;
    }
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    bool attached = false;
    for (int i = 0; i < (slot == 2 ? 2 : 1) && assets; ++i)
    {
        const std::string path = MakeItemModelPath(directory, models[i]);
        if (path.empty())
            continue;
        MeshEntity* mesh = assets->LoadMesh(std::string(), path);
        if (!mesh)
            continue;
        // An invalid mesh isn't attached, but its reference is still given back below.
        ModelAttachmentNode* node =
            mesh->IsValid() ? GetRoot().AddMeshChild(mesh, points[i], slot, 1.0f) : nullptr;
        mesh->Release();
        if (!node)
            continue;
        attached = true;
        const std::string skin = MakeItemTexturePath(directory, skins[i]);
        // Without a skin name or a loadable texture the node is left as AddMeshChild made it; the
        // model still counts as attached.
        if (!skin.empty())
            if (TextureEntity* texture = assets->LoadTexture(skin, skin))
            {
                node->SetTexture(texture);
                texture->Release();
            }
    }
    // An item that shows nothing is taken off, so UpdateTexturesAndGeosets doesn't paint its
    // textures either. One shoulder of two is enough to keep it.
    if (!attached)
        m_equipment[slot] = 0;
}

// Turns a database name into a file path. A name with a slash is used as it stands, apart from a
// missing extension. Otherwise "Helm_01" with ".x" is tried in the region's folder as Helm_01.x,
// then as Helm_01_F.x for gender 1 or Helm_01_M.x for any other, and ends as Helm_01_U.x.
std::string CharModelInstance::MakeItemPath(int directory, const std::string& name,
                                            const char* extension) const
{
    if (name.empty())
        return std::string();
    const bool hasExtension = HasExtension(name);
    if (name.find('/') != std::string::npos)
        return hasExtension ? name : name + extension;
    const std::string path = GetCharTextureRegion(directory).folder + name;
    if (hasExtension)
        return path;
    // Names of up to four characters and names with a gender letter are taken literally, without
    // asking whether the file exists.
    if (name.size() <= 4 || EndsInGenderLetter(name))
        return path + extension;
    if (CVornFile::DoesFileExist((path + extension).c_str(), true))
        return path + extension;
    const std::string gendered = path + (m_gender == 1 ? "_F" : "_M") + extension;
    if (CVornFile::DoesFileExist(gendered.c_str(), true))
        return gendered;
    // This last choice isn't checked, so callers must expect the load to fail.
    return path + "_U" + extension;
}

std::string CharModelInstance::MakeItemModelPath(int directory, const std::string& name) const
{
    return MakeItemPath(directory, name, ".x");
}

std::string CharModelInstance::MakeItemTexturePath(int region, const std::string& name) const
{
    return MakeItemPath(region, name, ".dds");
}

} // namespace VornEngine
