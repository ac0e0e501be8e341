#pragma once

#include "scene/camera/BaseCamera.h"

namespace VornEngine
{

// A camera that flies its eye with the camera keys and turns with a held mouse button.
class CFirstPersonCamera : public CBaseCamera
{
public:
    void FrameMove(float elapsed) override;
    const Matrix4& GetWorldMatrix() const { return m_cameraWorld; }

protected:
    // The camera's world matrix, the inverse of the view.
    Matrix4 m_cameraWorld = Matrix4::Identity();
};

} // namespace VornEngine
