#pragma once

#include "scene/objects/BaseObject.h"

namespace VornEngine
{

// A plain positioned object whose stored point is its centre: GetPosition answers the bottom
// (the centre lowered by half the height). The base of the light object, and the scene's
// pick-point marker.
class CSphereObject : public CBaseObject
{
public:
    int GetAttributeClassID() override { return 2; }
    const char* GetAttributeClassName() override { return "CSphereObject"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;
    int GetType() override { return TYPE_BASE; }
    void GetPosition(Vector3& out) override;
    void SetPosition(const Vector3& position) override;

protected:
    Vector3 m_center;
};

} // namespace VornEngine
