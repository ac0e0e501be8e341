/*
 * Converts a character to and from one NPC row and keeps its state list and optional attribute
 * block. Loading applies the parts picked by a bit mask in a fixed order, because the game-object
 * part creates the attribute block that the attribute part fills. Saving has no mask and writes
 * the row in one go. Both directions share one table of attribute columns, and the event scripts
 * travel as lines of text in a single column.
 */
#include "characters/rpg/RpgCharacter.h"

#include "core/assets/StoreEntities.h"
#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "infocenter/providers/NPCDBItem.h"
#include "models/vornx/CharModelInstance.h"
#include "models/vornx/VornXAnimInstance.h"

#include <vector>

namespace VornEngine
{

using VornInfoCenter::NPCDBItem;

namespace
{
// The event lines of the OnLoadScript column, by event id.
const char* const kEventLines[CGameObject::EVENT_SCRIPT_COUNT] = {
    "EnterSentientArea", "LeaveSentientArea", "Click",    "Event",
    "Perception",        "FrameMove",         "Net_Send", "Net_Receive",
};

// The attribute columns and fields shared by the row and the attribute record.
template <class Visit> void ForEachAttribute(RpgAttributes& a, Visit visit)
{
    // Each call passes a field by reference and a pointer to its row member, so a visitor can copy
    // either way. The column types differ, so the visitor must be generic. The record's weight is
    // not visited: the row's Weight column carries the object's density.
    visit(a.lifePoint, &NPCDBItem::LifePoint);
    visit(a.age, &NPCDBItem::Age);
    visit(a.height, &NPCDBItem::Height);
    visit(a.occupation, &NPCDBItem::Occupation);
    visit(a.raceSex, &NPCDBItem::RaceSex);
    visit(a.strength, &NPCDBItem::Strength);
    visit(a.dexterity, &NPCDBItem::Dexterity);
    visit(a.intelligence, &NPCDBItem::Intelligence);
    visit(a.baseDefense, &NPCDBItem::BaseDefense);
    visit(a.defense, &NPCDBItem::Defense);
    visit(a.defenseFlat, &NPCDBItem::Defenseflat);
    visit(a.defenseMental, &NPCDBItem::DefenseMental);
    visit(a.baseAttack, &NPCDBItem::BaseAttack);
    visit(a.attackMelee, &NPCDBItem::AttackMelee);
    visit(a.attackRanged, &NPCDBItem::AttackRanged);
    visit(a.attackMental, &NPCDBItem::AttackMental);
    visit(a.maxLifeLoad, &NPCDBItem::MaxLifeLoad);
    visit(a.heroPoints, &NPCDBItem::HeroPoints);
}

CBaseObject* MakeRpgCharacter()
{
    return new CRpgCharacter();
}
} // namespace

CRpgCharacter::CRpgCharacter()
{
    SetMyType(CATEGORY_RPG_CHARACTER);
}

CRpgCharacter::~CRpgCharacter() = default;

void CRpgCharacter::RegisterWithNpcStore()
{
    NpcStore::SetRpgCharacterFactory(&MakeRpgCharacter);
}

float CRpgCharacter::GetHeight()
{
    return m_attributes ? m_attributes->height : 1.0f;
}

void CRpgCharacter::CreateRpgAttributes(int type)
{
    // The type is kept, so that a saved row brings the attributes back.
    m_characterType = type;
    // An existing block keeps its values whatever the new type, so a later change to type 4 does
    // not remove it.
    if (type != kPlainType && !m_attributes)
        m_attributes = std::make_unique<RpgAttributes>();
}

int CRpgCharacter::GetState(int index) const
{
    return index >= 0 && index < static_cast<int>(m_states.size()) ? m_states[index] : 0;
}

void CRpgCharacter::SetState(int index, int value)
{
    // A negative index is ignored; it would otherwise pass the size test below and write before
    // the list.
    if (index < 0)
        return;
    // New entries in between become 0: SetState(3, 7) on an empty list gives 0, 0, 0, 7.
    if (index >= static_cast<int>(m_states.size()))
        m_states.resize(index + 1, 0);
    // The mask wraps instead of clamping: 300 is stored as 44 and -1 as 255.
    m_states[index] = value & 0xff;
}

std::string CRpgCharacter::EventScriptText() const
{
    std::string text;
    if (!GetOnLoadScript().empty())
        text += "OnLoad=" + GetOnLoadScript() + "\n";
    // An event without a script gets no line, so a character with only a click script yields just
    // "Click=..." and a line end.
    for (int id = 0; id < EVENT_SCRIPT_COUNT; ++id)
        if (const std::string* script = FindEventScript(id))
            text += std::string(kEventLines[id]) + "=" + *script + "\n";
    return text;
}

void CRpgCharacter::ReadEventScriptText(const std::string& text)
{
    // The reader is given a writable pointer, so it works on a copy of the text. The copy is
    // declared first and so outlives the reader; the length passed leaves out the terminator.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    CVornFile file(buffer.data(), static_cast<int>(text.size()));
    std::string value;
    if (file.GetNextAttribute("OnLoad", value))
        SetOnLoadScript(value);
    // Names are asked for in the order EventScriptText writes them. An event missing from the text
    // keeps the script it already has.
    for (int id = 0; id < EVENT_SCRIPT_COUNT; ++id)
        if (file.GetNextAttribute(kEventLines[id], value))
            SetEventScript(id, value);
}

bool CRpgCharacter::LoadFromDbRecord(const NPCDBItem& record, int parts)
{
    if ((parts & PART_MODEL) != 0 && !record.AssetName.empty())
    {
        // Without an asset manager, or when the model does not load, the character keeps its
        // present model and the other parts still load.
        WorldAssetManager* assets = EngineGlobals::GetAssetManager();
        AssetEntity* model = assets ? assets->LoadVornXModel("", record.AssetName) : nullptr;
        if (model && model->IsValid())
        {
            // The appearance is applied after this call because it belongs to the instance of the
            // model set here. The instance is marked modified only if the appearance was accepted.
            InitObject(model);
            CharModelInstance* instance = GetCharModelInstance();
            // The model's loader checks the record's length.
            if (instance && !record.CustomAppearance.empty() &&
                instance->LoadAppearance(record.CustomAppearance.data(),
                                         record.CustomAppearance.size()))
                instance->SetModified();
        }
        if (model)
            model->Release(); // the loader's reference; the character holds its own
    }
    if ((parts & PART_PLACEMENT) != 0)
    {
        SetFacing(record.Facing);
        SetPosition(Vector3(record.posX, record.posY, record.posZ));
    }
    if ((parts & PART_GAME_OBJECT) != 0)
    {
        SetIdentifier(record.Name);
        // A scaling of 1 is not applied, so an object that was already scaled keeps its size.
        if (record.Scaling != 1.0f)
            SetSizeScale(record.Scaling);
        SetPhysicsRadius(record.Radius);
        SetDensity(record.Weight);
        CGameObject::SetPerceptiveRadius(record.PerceptiveRadius);
        // The column is signed and the field mask unsigned; the cast keeps the bits, so -1 becomes
        // a mask with all 32 bits set, and saving casts it back.
        CGameObject::SetSentientField(static_cast<uint32_t>(record.SentientField), false);
        CGameObject::SetGroupID(record.GroupID);
        SetSentientRadius(record.SentientRadius);
        MakeGlobal(record.IsGlobal);
        ReadEventScriptText(record.OnLoadScript);
        m_databaseID = record.ID;
        // Must run before the attribute part below, which does nothing while the block is missing.
        CreateRpgAttributes(record.CharacterType);
    }
    // PART_STATES spans four bits, and one of them is enough to load all four columns.
    if ((parts & PART_STATES) != 0)
    {
        const int states[4] = {record.MentalState0, record.MentalState1, record.MentalState2,
                               record.MentalState3};
        // Zero columns are skipped, so they neither grow the list nor clear a state set earlier. A
        // row with 0, 0, 5, 0 gives an empty list three entries, and state 3 still reads 0.
        for (int i = 0; i < 4; ++i)
            if (states[i] != 0)
                SetState(i, states[i]);
    }
    if ((parts & PART_ATTRIBUTES) != 0 && m_attributes)
        ForEachAttribute(*m_attributes, [&](auto& field, auto column)
                         { field = static_cast<std::decay_t<decltype(field)>>(record.*column); });
    // The result is true even if the model could not be loaded.
    return true;
}

bool CRpgCharacter::SaveToDbRecord(NPCDBItem& record)
{
    CVornXAnimInstance* instance = GetCharacterAnimInstance();
    // Tested before the first write, so a refused save leaves the row untouched.
    if (!instance || !instance->GetCharModel().GetBaseModel())
        return false;
    record.ID = m_databaseID;
    record.Name = GetIdentifier();
    record.AssetName = static_cast<VornXEntity*>(GetPrimaryAsset())->GetKey().ToString();
    record.IsGlobal = IsGlobal();
    // Written as a constant; LoadFromDbRecord does not read this column.
    record.SnapToTerrain = false;
    record.Radius = GetPhysicsRadius();
    record.Facing = GetFacing();
    record.Scaling = instance->GetSizeScale();
    Vector3 p;
    GetPosition(p);
    record.posX = p.x;
    record.posY = p.y;
    record.posZ = p.z;
    record.CharacterType = m_characterType;
    record.Weight = GetDensity();
    record.MentalState0 = GetState(0);
    record.MentalState1 = GetState(1);
    record.MentalState2 = GetState(2);
    record.MentalState3 = GetState(3);
    // Without the block, the attribute columns keep whatever the caller's row held.
    if (m_attributes)
        ForEachAttribute(*m_attributes, [&](auto& field, auto column) { record.*column = field; });
    record.PerceptiveRadius = CGameObject::GetPerceptiveRadius();
    record.SentientRadius = CGameObject::GetSentientRadius();
    record.GroupID = CGameObject::GetGroupID();
    record.SentientField = static_cast<int>(CGameObject::GetSentientField());
    record.OnLoadScript = EventScriptText();
    uint8_t appearance[1024];
    // The call is told the buffer's size, and only the bytes it reports are copied. A length of 0
    // leaves the column empty, which loading skips.
    const size_t length = instance->GetCharModel().SaveAppearance(appearance, sizeof appearance);
    record.CustomAppearance.assign(appearance, appearance + length);
    return true;
}

} // namespace VornEngine
