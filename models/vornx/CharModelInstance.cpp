// The character's draw step: geoset visibility, the rebuilds of what is marked, the
// replaceable slots of the shared model; and the plain model's skins.

#include "models/vornx/CharModelInstance.h"

#include "core/assets/StoreEntities.h"
#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "infocenter/providers/CharacterDB.h"
#include "models/vornx/CharTextureSections.h"
#include "models/vornx/VornXLoader.h"
#include "models/vornx/VornXModel.h"

#include <cctype>

namespace VornEngine
{
namespace
{

using VornInfoCenter::CharacterDB;

// A geoset ID is group * 100 + choice, so 16 groups cover the IDs 0 to 1599.
constexpr int kGeosetGroups = 16;
// The first of three consecutive slots, 11 to 13, for the three skin names a creature can have.
constexpr int kCreatureSkinSlot = 11;

// The model's replaceable slots the customisable character fills, by instance texture.
constexpr int kCharacterSlots[CharModelInstance::TextureCount] = {
    1, 6, 8, 2, CharModelInstance::CartoonFaceSlot};

// body1.dds with 3 gives body3.dds, and so does body.dds.
std::string NumberedSkin(const std::string& name, int32_t index)
{
    // Assumes a dot and three letters at the end and at least one character before them; SetSkin
    // skips names of five characters or fewer. One digit at most is replaced, so body12.dds with 3
    // gives body13.dds.
    const size_t cut = name.size() - 4;
    size_t start = cut;
    if (std::isdigit(static_cast<unsigned char>(name[cut - 1])))
        --start;
    return name.substr(0, start) + std::to_string(index) + name.substr(cut);
}

// "a/b.x" and "a/b.m2" both give "a/b.mdx".
std::string CreatureKey(const std::string& fileName)
{
    std::string key = CVornFile::ToCanonicalFilePath(fileName);
    const size_t n = key.size();
    if (n >= 2 && key.compare(n - 2, 2, ".x") == 0)
        key.back() = 'm', key += "dx";
    else if (n >= 3 && key.compare(n - 3, 3, ".m2") == 0)
        key.back() = 'd', key += "x";
    return key;
}

} // namespace

CharModelInstance::~CharModelInstance()
{
    // The shared model keeps no pointer to a texture given back here (a model not loaded
    // holds none).
    VornXEntity* entity = m_tree.GetBaseModel();
    // Compared pointer by pointer, because the model's slots may at this moment hold the textures
    // of another instance, and those must stay.
    if (CVornXModel* model = entity && entity->IsLoaded() ? GetVornXModel(*entity) : nullptr)
        for (TextureEntity*& slot : model->m_replaceTextures)
            for (TextureEntity* own : m_textures)
                if (own && slot == own)
                    slot = nullptr;
    // The composites go first because DropComposite also takes them out of the store; the loop
    // below would merely release them.
    if (!m_skinFile.empty())
        DropComposite(TEX_SKIN, m_skinFile);
    if (!m_faceFile.empty())
        DropComposite(TEX_CARTOON_FACE, m_faceFile);
    for (int i = 0; i < TextureCount; ++i)
        HoldTexture(i, nullptr);
    for (const std::string* file : {&m_skinFile, &m_faceFile})
        if (!file->empty())
            CVornFile::DeleteFileA(*file);
    // Last of all: once the number is free, another instance may write to the very file names
    // deleted above.
    ReleaseTempNumber();
}

// Null when there is no entity or its model isn't valid; callers take that as nothing to do.
CVornXModel* CharModelInstance::GetBaseModel() const
{
    VornXEntity* entity = m_tree.GetBaseModel();
    CVornXModel* model = entity ? GetVornXModel(*entity) : nullptr;
    return model && model->IsValid() ? model : nullptr;
}

void CharModelInstance::HoldTexture(int index, TextureEntity* texture)
{
    if (index < 0 || index >= TextureCount)
        return;
    // The new reference is taken before the old one is released, so holding the same texture again
    // can't destroy it in between. A null texture just empties the slot.
    if (texture)
        texture->AddRef();
    if (m_textures[index])
        m_textures[index]->Release();
    m_textures[index] = texture;
}

// The pointer is lent: no reference is added, so a caller that keeps it must add one.
TextureEntity* CharModelInstance::GetTexture(int index) const
{
    return index >= 0 && index < TextureCount ? m_textures[index] : nullptr;
}

// Translates a slot of the model into an index of the instance's textures by counting the entries
// that aren't negative. With entries -1, 11, 2, slot 2 is the second one and gives index 1.
// UpdateModel counts in the same way for plain models, so the two must be changed together.
bool CharModelInstance::SetReplaceableTexture(int slot, TextureEntity* texture)
{
    CVornXModel* model =
        slot >= 0 && slot < CVornXModel::kReplaceableSlots ? GetBaseModel() : nullptr;
    if (!model)
        return false;
    int count = 0;
    for (int entry : model->m_texReplace)
    {
        if (entry < 0)
            continue;
        if (entry == slot)
        {
            // Only five textures are held: a later entry gets nothing.
            if (count >= TextureCount)
                return false;
            HoldTexture(count, texture);
            return true;
        }
        ++count;
    }
    return false;
}

// Replaces each replaceable texture of a plain model by its numbered variant, or by the model's
// own for index 0. A model without such a texture gets its skins from the creature tables instead.
void CharModelInstance::SetSkin(int32_t index)
{
    index = std::max(index, 0);
    CVornXModel* model = GetBaseModel();
    // Needs a valid model: a call made before that leaves m_skinIndex alone, so the same index can
    // be asked for again later.
    if (index == m_skinIndex || m_customisable || !model)
        return;
    int count = 0;
    for (size_t j = 0; j < model->m_textures.size() && j < size_t(CVornXModel::kReplaceableSlots);
         ++j)
    {
        const ModelTexture& own = model->m_textures[j];
        if (model->m_texReplace[j] < 0 || (!own.entity && own.name.empty()))
            continue;
        // Counted even past the limit and even when no variant is found, because a count of 0
        // below means that the model has no replaceable texture of its own.
        const int k = count++;
        if (k >= TextureCount)
            continue;
        if (index == 0)
        {
            // The entity may be null when only a name is known; the slot is then empty and the
            // model's own texture is used.
            HoldTexture(k, own.entity);
            m_skinIndex = 0;
            continue;
        }
        const std::string& name = own.entity ? own.entity->GetFileName() : own.name;
        if (name.size() <= 5)
            continue;
        const std::string variant = NumberedSkin(name, index);
        // Without a variant file the texture held so far stays, and if no entry has one, the old
        // index stays as well.
        if (!CVornFile::DoesFileExist(variant.c_str(), true))
            continue;
        if (TextureEntity* texture = LoadCharTexture(variant))
        {
            HoldTexture(k, texture);
            texture->Release();
        }
        m_skinIndex = index;
    }
    if (count == 0)
        SetCreatureSkins(*model, index);
}

void CharModelInstance::SetCreatureSkins(CVornXModel& model, int32_t index)
{
    // Saves the database lookups for a model that draws with none of the slots.
    bool usesSlots = false;
    for (bool used : model.m_useReplaceTextures)
        usesSlots = usesSlots || used;
    VornXEntity* entity = m_tree.GetBaseModel();
    if (!usesSlots || !entity)
        return;
    CharacterDB& db = CharacterDB::GetInstance();
    int modelID = 0, type = 0;
    if (!db.GetCreatureModel(CreatureKey(entity->GetFileName()).c_str(), modelID, type))
        return;
    std::string names[3];
    bool found = false;
    if (!db.GetCreatureSkins(modelID, index, names[0], names[1], names[2], found))
        return;
    int n = 0;
    for (const std::string& name : names)
        n += !name.empty();
    if (n == 0)
        return;
    // From here on the change is certain, so the index is recorded and the old skins are dropped;
    // each return above leaves both as they were.
    m_skinIndex = index;
    for (int i = 0; i < TextureCount; ++i)
        HoldTexture(i, nullptr);
    // Creature skins lie beside the model file, so its folder is put before each name.
    const std::string directory = CVornFile::GetParentDirectoryFromPath(
        CVornFile::ToCanonicalFilePath(entity->GetFileName()));
    // Name i becomes instance texture i, provided the model uses slot 11 + i.
    for (int i = 0; i < n; ++i)
        if (model.m_useReplaceTextures[kCreatureSkinSlot + i])
            if (TextureEntity* texture = LoadCharTexture(directory + names[i] + ".dds"))
            {
                HoldTexture(i, texture);
                texture->Release();
            }
}

int32_t CharModelInstance::GetGeosetChoice(int group) const
{
    return group >= 0 && group < kGeosetGroups ? m_geosetChoice[group] : 0;
}

bool CharModelInstance::SupportsCartoonFace() const
{
    CVornXModel* model = GetBaseModel();
    return model && model->m_useReplaceTextures[CartoonFaceSlot];
}

void CharModelInstance::SetGeosetDefaults()
{
    for (int32_t& choice : m_geosetChoice)
        choice = 1;
    // These groups start with no choice made, so for group 15 the ID 1501 is hidden until a cape
    // is worn.
    m_geosetChoice[1] = m_geosetChoice[2] = m_geosetChoice[14] = m_geosetChoice[15] = 0;
    // The second display option picks geoset 702 instead of 701.
    if (m_option2)
        m_geosetChoice[7] = 2;
}

void CharModelInstance::ShowGeosets(CVornXModel& model) const
{
    model.m_showGeosets.resize(model.m_geosets.size(), true);
    for (size_t i = 0; i < model.m_geosets.size(); ++i)
    {
        const int id = model.m_geosets[i].id;
        const int group = id / 100;
        // Geoset 0 is the body and is shown in any case. Of a group, only the chosen geoset shows:
        // with choice 2 in group 7, that is 702 but not 701. IDs of 1600 and above are hidden, and
        // the group test also keeps them from reading past the choices.
        model.m_showGeosets[i] =
            id == 0 || (group < kGeosetGroups && id == group * 100 + m_geosetChoice[group]);
    }
}

void CharModelInstance::UpdateModel(int32_t current, int32_t frame, int32_t next, int32_t blending,
                                    int32_t blendingFrame, float blendingFactor)
{
    CVornXModel* model = GetBaseModel();
    if (!model)
        return;
    // The model is shared between instances, so its animation state, geosets and texture slots are
    // written anew before each Animate.
    model->m_currentAnim = current;
    model->m_currentFrame = frame;
    model->m_nextAnim = next;
    model->m_blendingAnim = blending;
    model->m_blendingFrame = blendingFrame;
    model->m_blendingFactor = blendingFactor;
    if (m_customisable)
    {
        // A choice of 0 in group 0 matches only ID 0, so every hair geoset disappears while the
        // body stays.
        if (!m_hairShown)
            m_geosetChoice[0] = 0;
        // Works with the choices as the last rebuild left them; those made further down take
        // effect with the next call.
        ShowGeosets(*model);
        // The order matters: equipment settles which slots count and whether the hair is hidden,
        // the texture rebuild uses both and may make a cartoon face, and the face is composed
        // after that.
        UpdateEquipment();
        UpdateTexturesAndGeosets();
        if (m_cartoonFace && m_cartoonFace->IsModified())
        {
            ComposeCartoonFace();
            // Cleared whether or not composing worked, so a failure isn't repeated on every draw;
            // the next change to the face marks it again.
            m_cartoonFace->SetModified(false);
        }
        // Null textures are copied as well, so nothing from another instance stays in these slots.
        for (int i = 0; i < TextureCount; ++i)
            model->m_replaceTextures[kCharacterSlots[i]] = m_textures[i];
    }
    else
    {
        // Each replaceable entry takes the next instance texture; an empty one clears the
        // slot so the pass falls back to the model's own texture.
        int count = 0;
        // Negative entries are passed over without using up an instance texture, and entries
        // beyond the last one keep their slot as it is.
        for (int slot : model->m_texReplace)
            if (slot >= 0 && count < TextureCount)
                model->m_replaceTextures[slot] = m_textures[count++];
    }
    m_tree.GetRoot().Animate(m_turningAngle, false);
}

} // namespace VornEngine
