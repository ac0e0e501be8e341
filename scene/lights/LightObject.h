#pragma once

// A local light in the scene: a sphere object that carries a light record, handed each frame
// to the light manager, and a small light mesh shown when the scene shows its lights.

#include "scene/lights/LightParam.h"
#include "scene/objects/SphereObject.h"

namespace VornEngine
{

class MeshEntity;

class CLightObject : public CSphereObject
{
public:
    static constexpr const char* kDefaultMeshName = "_default_light_mesh";
    static constexpr const char* kDefaultMeshFile = "model/pops/lightball/lightball.x";
    static constexpr int32_t kTechnique = 9;

    CLightObject();
    ~CLightObject() override;

    int GetAttributeClassID() override { return 19; }
    const char* GetAttributeClassName() override { return "CLightObject"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;
    int GetType() override { return TYPE_LIGHT; }
    void ToString(std::string& out, int32_t flags) override;
    int Draw(SceneState* state) override;
    void Rotate(float x, float y, float z) override;
    void SetScaling(float scaling) override;
    void Reset() override { m_local = Matrix4::Identity(); }
    void GetObjectCenter(Vector3& out) override { out = m_center; }
    void SetObjectCenter(const Vector3& center) override { m_center = center; }
    AssetEntity* GetPrimaryAsset() override;

    // Takes the light mesh (null: the default one), the centre and local transform, and the
    // record: null makes a default one, copy an owned copy, else it is used as it is.
    int InitObject(CLightParam* param, MeshEntity* mesh, const Vector3& centre,
                   const Matrix4& local, bool copy);
    // The record with its position at the centre relative to the render origin.
    CLightParam* UpdateLightPosition();
    CLightParam* GetLightParam() { return m_param; }
    const Matrix4& GetLocalTransform() const { return m_local; }
    void SetLocalTransform(const Matrix4& local) { m_local = local; }
    void SetRange(float range);

private:
    void ReleaseParam();

    Matrix4 m_local = Matrix4::Identity();
    MeshEntity* m_mesh = nullptr;
    CLightParam* m_param = nullptr;
    bool m_ownsParam = true;
};

} // namespace VornEngine
