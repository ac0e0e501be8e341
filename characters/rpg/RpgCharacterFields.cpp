/*
 * Publishes the character and its attribute block as named fields that can be read and written
 * through plain function pointers. Such functions carry no state of their own, so the member or
 * index they serve is a template argument. The character also exposes the fields of its attribute
 * block, which may not exist yet, so the order in which fields are written matters.
 */
#include "characters/rpg/RpgCharacter.h"

#include "core/attributes/AttributeAccessors.h"
#include "core/attributes/AttributeClass.h"
#include "scene/objects/ClassFields.h"

namespace VornEngine
{

namespace
{
// The cast is unchecked: these accessors may only be registered on a class whose objects are
// CRpgCharacter.
CRpgCharacter* Self(IAttributeFields* o)
{
    return static_cast<CRpgCharacter*>(o);
}

// A field of the attribute record; without the record it reads 1 and ignores writes.
template <class T, T RpgAttributes::*Member>
void AddAttributeField(CAttributeClass* c, const char* name, bool override)
{
    // Everything but int is labelled float, so a member of a third type needs its own case here.
    constexpr int type = std::is_same<T, int>::value ? FieldType_Int : FieldType_Float;
    // The unary plus turns each lambda into a function pointer, which works only while it captures
    // nothing.
    c->AddField(
        name, type,
        +[](IAttributeFields* o, T value)
        {
            if (RpgAttributes* a = Self(o)->GetRpgAttributes())
                a->*Member = value;
            // A write that was dropped returns S_OK too, so the caller cannot tell it from one
            // that was stored.
            return S_OK;
        },
        +[](IAttributeFields* o, T* value)
        {
            RpgAttributes* a = Self(o)->GetRpgAttributes();
            *value = a ? a->*Member : T(1);
            return S_OK;
        },
        nullptr, "", override);
}

template <int Index> void AddStateField(CAttributeClass* c, const char* name, bool override)
{
    c->AddField(
        name, FieldType_Int,
        +[](IAttributeFields* o, int value)
        {
            // SetState grows the list and keeps the low 8 bits, so writing 256 reads back as 0.
            Self(o)->SetState(Index, value);
            return S_OK;
        },
        +[](IAttributeFields* o, int* value)
        {
            *value = Self(o)->GetState(Index);
            return S_OK;
        },
        nullptr, "", override);
}
} // namespace

void RpgAttributes::RegisterFields(CAttributeClass* c, bool override)
{
    IAttributeFields::RegisterFields(c, override);
    AddClassFields(c, override);
}

void CRpgCharacter::RegisterFields(CAttributeClass* c, bool override)
{
    // The base class registers first, so the fields below are added on top of the inherited ones.
    CBipedObject::RegisterFields(c, override);
    AddClassFields(c, override);
    c->AddField("Character ID", FieldType_Int, &SetByMethod<&CRpgCharacter::SetRecordID>,
                &GetByMethod<&CRpgCharacter::GetRecordID>, nullptr, "", override);
    // Writing this field creates the attribute block, so it must come before the attribute fields.
    // On a new character, writing 12 to "Strength" reads back 1; after writing type 0 first, it
    // reads back 12.
    c->AddField("Character type", FieldType_Int, &SetByMethod<&CRpgCharacter::CreateRpgAttributes>,
                &GetByMethod<&CRpgCharacter::GetCharacterType>, nullptr, "", override);
    AddStateField<0>(c, "state0", override);
    AddStateField<1>(c, "state1", override);
    AddStateField<2>(c, "state2", override);
    AddStateField<3>(c, "state3", override);
    using A = RpgAttributes;
    AddAttributeField<float, &A::lifePoint>(c, "life point", override);
    AddAttributeField<float, &A::age>(c, "Age", override);
    // Written out by hand because the read goes through the virtual GetHeight, which a derived
    // class can override, while the write goes straight to the block.
    c->AddField(
        "Height", FieldType_Float,
        +[](IAttributeFields* o, float value)
        {
            if (RpgAttributes* a = Self(o)->GetRpgAttributes())
                a->height = value;
            return S_OK;
        },
        +[](IAttributeFields* o, float* value)
        {
            *value = Self(o)->GetHeight();
            return S_OK;
        },
        nullptr, "", override);
    // This is the block's own weight; SaveToDbRecord fills the row's Weight column from the
    // density instead.
    AddAttributeField<float, &A::weight>(c, "Weight", override);
    AddAttributeField<int, &A::occupation>(c, "Occupation", override);
    AddAttributeField<int, &A::raceSex>(c, "RaceSex", override);
    AddAttributeField<float, &A::strength>(c, "Strength", override);
    AddAttributeField<float, &A::dexterity>(c, "Dexterity", override);
    AddAttributeField<float, &A::intelligence>(c, "Intelligence", override);
    AddAttributeField<float, &A::baseDefense>(c, "Base Defense", override);
    AddAttributeField<float, &A::defense>(c, "Defense", override);
    AddAttributeField<float, &A::defenseFlat>(c, "Defense flat", override);
    AddAttributeField<float, &A::defenseMental>(c, "Defense Mental", override);
    AddAttributeField<float, &A::baseAttack>(c, "Base Attack", override);
    AddAttributeField<float, &A::attackMelee>(c, "Attack Melee", override);
    AddAttributeField<float, &A::attackRanged>(c, "Attack Ranged", override);
    AddAttributeField<float, &A::attackMental>(c, "Attack Mental", override);
    AddAttributeField<float, &A::maxLifeLoad>(c, "MaxLifeLoad", override);
    AddAttributeField<int, &A::heroPoints>(c, "Hero Points", override);
}

} // namespace VornEngine
