#pragma once

// The animated parts of a VornX model: bones, texture animations, colours, lights, the camera
// and attachment points. Bone matrices are in column-vector form (VornXMath.h).

#include "models/vornx/KeyframeTrack.h"

#include <vector>

namespace VornEngine
{

struct ModelBone
{
    enum Flags : int32_t
    {
        FLAG_BILLBOARD = 0x1, // evaluated even without tracks; no camera-facing rotation
        FLAG_PIVOT = 0x2,     // the pivot is not zero
    };

    KeyframeTrack<Vector3> translation;
    KeyframeTrack<Quaternion> rotation;
    KeyframeTrack<Vector3> scale;
    Vector3 pivot;
    int32_t parent = -1;
    int32_t flags = FLAG_PIVOT;
    Matrix4 matrix = Matrix4::Identity();         // the bone's transform for this evaluation
    Matrix4 rotationMatrix = Matrix4::Identity(); // its rotation part, for normals
    bool calculated = false;

    // Evaluates this bone after its ancestors, at most once until the calculated flags are
    // cleared.
    void CalcMatrix(std::vector<ModelBone>& bones, int32_t a, int32_t t, int32_t b, int32_t tb,
                    float f);
    // Sets the pivot flag from the pivot and switches off translation and scale tracks whose
    // keys all lie at their neutral value.
    void OptimizeTracks();

private:
    // This bone alone, its parent already evaluated.
    void CalcLocal(std::vector<ModelBone>& bones, int32_t a, int32_t t, int32_t b, int32_t tb,
                   float f);

    bool m_calculating = false;
};

struct ModelTextureAnim
{
    KeyframeTrack<Vector3> trans;
    KeyframeTrack<Vector3> rot;
    KeyframeTrack<Vector3> scale;
    // The values of the current state.
    Vector3 tval;
    Vector3 rval;
    Vector3 sval;

    // Each used track's value replaces the stored one (not blended).
    void Calc(int32_t a, int32_t t);
};

struct ModelColor
{
    KeyframeTrack<Vector3> color; // red, green, blue 0 to 1
    KeyframeTrack<float> opacity;
};

struct ModelLight
{
    int32_t type = 0;
    int32_t bone = -1;
    Vector3 pos;
    Vector3 tpos;
    Vector3 dir{0, 1, 0};
    Vector3 tdir{0, 1, 0};
    KeyframeTrack<Vector3> diffColor;
    KeyframeTrack<Vector3> ambColor;
    KeyframeTrack<float> diffIntensity;
    KeyframeTrack<float> ambIntensity;
};

struct ModelCamera
{
    int32_t valid = 0;
    Vector3 pos;
    Vector3 target;
    float nearclip = 0;
    float farclip = 0;
    float fov = 0;
    KeyframeTrack<Vector3> tPos;
    KeyframeTrack<Vector3> tTarget;
    KeyframeTrack<float> rot; // roll
};

struct ModelAttachment
{
    int32_t id = 0;
    Vector3 pos; // in the bone's space
    int32_t bone = 0;
};

} // namespace VornEngine
