#pragma once

#include <utility>

namespace VornEngine
{

// A small base class exported for plug-ins; the engine makes none. Its operations keep their
// order for the plug-ins' tables; a plug-in overrides what it uses.
class CModifier
{
public:
    CModifier();
    virtual float ModifyValue(float value, int flag, int kind);
    virtual std::pair<int, int> GetValueRange();
    virtual int GetModifierType();
    virtual CModifier* GetModifier();
    virtual void Reset();
    virtual void Update();
    virtual int SetModifierText(const char* text);
    virtual ~CModifier();
    // Deletes the object (from the module that made it).
    virtual void DeleteThis();
};

} // namespace VornEngine
