/*
 * Supplies neutral defaults for plug-in modifiers: a value passes through only for flag 0 and kind
 * 1, otherwise it becomes 0.
 */
#include "scene/objects/Modifier.h"

namespace VornEngine
{

CModifier::CModifier() = default;
CModifier::~CModifier() = default;

float CModifier::ModifyValue(float value, int flag, int kind)
{
    return flag == 0 && kind == 1 ? value : 0.0f;
}

std::pair<int, int> CModifier::GetValueRange()
{
    return {0, 1};
}

int CModifier::GetModifierType()
{
    return 0;
}

CModifier* CModifier::GetModifier()
{
    return this;
}

void CModifier::Reset() {}
void CModifier::Update() {}

int CModifier::SetModifierText(const char* /*text*/)
{
    return 0;
}

// The object must come from new and must not be used after this call.
void CModifier::DeleteThis()
{
    delete this;
}

} // namespace VornEngine
