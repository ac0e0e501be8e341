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

namespace VornEngine
{

class CVornXModel;

class CharModelInstance
{
public:
    static constexpr int EquipmentSlots = 14;
    // Record lengths: a plain model's skin index, a customisable character, and one with a
    // cartoon face.
    static constexpr size_t PlainRecordSize = 4;
    static constexpr size_t CharacterRecordSize = 92;
    static constexpr size_t FaceRecordSize = CharacterRecordSize + CartoonFace::RecordSize;

    CharModelInstance() { ResetAppearance(); }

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
    void SetSkin(int32_t skin) { m_skinIndex = skin; }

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

    // The appearance record: bytes written, 0 when the capacity is too small.
    size_t SaveAppearance(uint8_t* buffer, size_t capacity) const;
    // Applies a record of 92 or 148 bytes (race and gender stay the character's); false and
    // nothing changed for any other length. Marks nothing modified.
    bool LoadAppearance(const uint8_t* buffer, size_t length);
    // The cartoon face; with create, a new one when there is none.
    CartoonFace* GetCartoonFace(bool create);

    // Writes the animation state into the base model and animates the tree from the root.
    void UpdateModel(int32_t current, int32_t frame, int32_t next, int32_t blending,
                     int32_t blendingFrame, float blendingFactor);

private:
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
};

} // namespace VornEngine
