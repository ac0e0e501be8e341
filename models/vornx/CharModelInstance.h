#pragma once

// The appearance of one character drawn with a VornX model: its model tree with the base
// model, the customisable character's looks and equipment, and the appearance record that
// carries them; each draw writes the character's animation state into the shared model and
// animates the tree.

#include "models/vornx/CartoonFace.h"
#include "models/vornx/ModelAttachmentNode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace VornEngine
{

class CVornXModel;
class TextureEntity;
class MeshEntity;

class CharModelInstance
{
public:
    static constexpr int EquipmentSlots = 14;
    // Record lengths: a plain model's skin index, a customisable character, and one with a
    // cartoon face.
    static constexpr size_t PlainRecordSize = 4;
    static constexpr size_t CharacterRecordSize = 92;
    static constexpr size_t FaceRecordSize = CharacterRecordSize + CartoonFace::RecordSize;

    // Instance textures: a customisable character's composite skin, hair, extra skin, cape and
    // cartoon face; a plain model's skins in the order of its replaceable entries.
    static constexpr int TextureCount = 5;
    enum TextureIndex
    {
        TEX_SKIN = 0,
        TEX_HAIR = 1,
        TEX_EXTRA_SKIN = 2,
        TEX_CAPE = 3,
        TEX_CARTOON_FACE = 4,
    };
    // The slot key of attachments made by scripts.
    static constexpr int32_t ScriptSlotKey = -1;
    // The replaceable slot of the cartoon face.
    static constexpr int CartoonFaceSlot = 7;

    CharModelInstance() { ResetAppearance(); }
    // Deletes the temporary skin and face files it wrote and gives back its textures.
    ~CharModelInstance();
    CharModelInstance(const CharModelInstance&) = delete;
    CharModelInstance& operator=(const CharModelInstance&) = delete;

    // Binds the base model; a file ".../<Race>/<Gender>/<Race><Gender>.x" whose race the
    // character database knows makes the character customisable.
    bool InitBaseModel(VornXEntity* entity);
    // The base model, loaded on first use; null when absent or invalid.
    CVornXModel* GetBaseModel() const;
    CharModelTree& GetTree() { return m_tree; }
    ModelAttachmentNode& GetRoot() { return m_tree.GetRoot(); }
    // The angle the turning attachment's chain takes; null for none.
    void SetTurningAngle(const float* angle) { m_turningAngle = angle; }

    // Back to the default looks, no equipment and no cartoon face; keeps the model and kind.
    void ResetAppearance();
    bool IsCustomisable() const { return m_customisable; }
    int32_t GetRace() const { return m_race; }
    int32_t GetGender() const { return m_gender; }
    int32_t GetSkin() const { return m_skinIndex < 0 ? 0 : m_skinIndex; }
    // Plain models: the numbered variant of each replaceable texture (body1.dds for 1, kept
    // when the file is missing), or the creature skins of the database.
    void SetSkin(int32_t index);
    // The instance texture behind a replaceable slot of the model (one reference held); false
    // for a slot outside 0 to 31, no model, or a slot the model does not use among its first
    // five.
    bool SetReplaceableTexture(int slot, TextureEntity* texture);
    TextureEntity* GetTexture(int index) const;
    void SetModified() { m_texturesModified = true; }
    void SetEquipmentModified() { m_equipmentModified = true; }
    bool IsModified() const { return m_texturesModified; }
    bool IsEquipmentModified() const { return m_equipmentModified; }

    // Clamped to a quarter turn either way; the tree's turning chain follows it.
    void SetHeadTurningAngle(float angle);
    float GetHeadTurningAngle() const { return m_headTurningAngle; }

    // Body parameters 0-4: skin colour, face type, hair colour, hair style, facial hair; 0
    // for any other index, which is not stored.
    int32_t GetBodyParam(int index) const;
    void SetBodyParam(int index, int32_t value);
    // Display options 0-2; true for any other index, which is not stored.
    bool GetDisplayOption(int index) const;
    void SetDisplayOption(int index, bool on);

    static bool CanSlotHoldItemType(int32_t itemType, int slot);
    int32_t GetEquipment(int slot) const;
    // Slots outside 0-13 are ignored.
    void SetEquipment(int slot, int32_t itemID);
    // The item set id alone; the slots stay.
    void SetItemSet(int32_t setID) { m_itemSet = setID; }
    // Customisable characters only: empties every slot and puts each known item of the set
    // into the first slot that takes its type.
    void WearItemSet(int32_t setID, bool markModified);
    int32_t GetItemSet() const { return m_itemSet; }
    bool IsHairShown() const { return m_hairShown; }
    int32_t GetGeosetChoice(int group) const;
    // True when the model uses the cartoon face's replaceable slot.
    bool SupportsCartoonFace() const;

    // Attachments: the root's children of the slot key are replaced by the asset (none for
    // null), hung on the attachment point with scale 1.
    void AddAttachment(VornXEntity* model, int32_t attachmentPoint, int32_t slotKey);
    void AddMeshAttachment(MeshEntity* mesh, int32_t attachmentPoint, int32_t slotKey);
    // A built-in effect model by id; a negative id removes the slot key's children.
    void AttachEffect(int32_t effectID, int32_t attachmentPoint, int32_t slotKey);
    // Removes what hangs on the slot key; for the scripts' key only what is on that point.
    void RemoveAttachment(int32_t slotKey, int32_t attachmentPoint);

    // Rebuilds the equipment models of slots 0, 2, 10 and 11 when marked.
    void UpdateEquipment();
    void UpdateEquipmentSlot(int slot);
    // Geosets, then the composite skin, when marked.
    void UpdateTexturesAndGeosets();
    // The file of an item model or picture of a folder (the region table's folders), with the
    // gender rule for names without extension; empty for an empty name.
    std::string MakeItemModelPath(int directory, const std::string& name) const;
    std::string MakeItemTexturePath(int region, const std::string& name) const;
    // The temporary composite files, named on first call ("temp/skin<n>.dds", "temp/face<n>.dds").
    const std::string& GetSkinTextureFile();
    const std::string& GetFaceTextureFile();

    // The appearance record: bytes written, 0 when the capacity is too small.
    size_t SaveAppearance(uint8_t* buffer, size_t capacity) const;
    // Applies a record of 4 bytes (the skin index), 92 or 148 bytes (race and gender stay the
    // character's); false and nothing changed for any other length. Marks nothing modified.
    bool LoadAppearance(const uint8_t* buffer, size_t length);
    // The cartoon face; with create, a new one when there is none.
    CartoonFace* GetCartoonFace(bool create);

    // Writes the animation state into the base model, shows its geosets, rebuilds what is
    // marked, fills its replaceable slots and animates the tree from the root.
    void UpdateModel(int32_t current, int32_t frame, int32_t next, int32_t blending,
                     int32_t blendingFrame, float blendingFactor);

private:
    // Holds a texture in an instance slot (null gives the old one back).
    void HoldTexture(int index, TextureEntity* texture);
    // Removes an instance's composite from the texture store (the delete takes the instance's
    // reference).
    void DropComposite(int index, const std::string& file);
    void ShowGeosets(CVornXModel& model) const;
    void SetGeosetDefaults();
    void SetCreatureSkins(CVornXModel& model, int32_t index);
    void ComposeCartoonFace();
    std::string MakeItemPath(int directory, const std::string& name, const char* extension) const;
    int TempNumber();
    void ReleaseTempNumber();
    // Hides the hair while the head item asks for it.
    bool m_headHidesHair = false;

    bool m_texturesModified = true;
    bool m_equipmentModified = true;
    CharModelTree m_tree;
    const float* m_turningAngle = nullptr;
    float m_headTurningAngle = 0;
    bool m_customisable = false;
    int32_t m_itemSet = -1;
    int32_t m_skinColor = 0;
    int32_t m_skinIndex = -1;
    int32_t m_faceType = 0;
    int32_t m_hairColor = 0;
    int32_t m_hairStyle = 0;
    int32_t m_facialHairStyle = 0;
    int32_t m_race = 1;
    int32_t m_gender = 1;
    bool m_option1 = true;
    bool m_option2 = true;
    bool m_hairShown = true;
    int32_t m_equipment[EquipmentSlots] = {};
    std::unique_ptr<CartoonFace> m_cartoonFace;
    int32_t m_geosetChoice[16] = {};
    TextureEntity* m_textures[TextureCount] = {};
    std::string m_skinFile;
    std::string m_faceFile;
    int m_tempNumber = -1;
};

} // namespace VornEngine
