#pragma once

// The models every model test uses, built in code (VornXModelBuilder) and written as .x files
// by the generator vorn_modelgen.

#include "models/vornx/VornXModel.h"

#include <memory>
#include <string>
#include <vector>

namespace VornFixtures
{

// Bones of the humanoid: a root above the hips, left limbs on +z, right limbs mirrored on -z.
// The head's four ancestors (neck, chest, spine, waist) take the turning angle; the hips and
// legs do not.
enum HumanoidBone
{
    BONE_ROOT = 0,
    BONE_HIPS,
    BONE_WAIST,
    BONE_SPINE,
    BONE_CHEST,
    BONE_NECK,
    BONE_HEAD,
    BONE_JAW,
    BONE_L_SHOULDER,
    BONE_L_UPPERARM,
    BONE_L_FOREARM,
    BONE_L_HAND,
    BONE_R_SHOULDER,
    BONE_R_UPPERARM,
    BONE_R_FOREARM,
    BONE_R_HAND,
    BONE_L_THIGH,
    BONE_L_SHIN,
    BONE_L_FOOT,
    BONE_R_THIGH,
    BONE_R_SHIN,
    BONE_R_FOOT,
    BONE_L_FINGERS,
    BONE_R_FINGERS,
    HUMANOID_BONE_COUNT
};

// Animation spans of the humanoid (ms): Stand 0, Walk 4 (speed 1.5), Attack1H 17 (played
// once), EmoteDance 69; no Run.
const uint32_t kHumanoidStand[2] = {0, 1000};
const uint32_t kHumanoidWalk[2] = {1000, 2000};
const uint32_t kHumanoidAttack[2] = {2000, 2600};
const uint32_t kHumanoidDance[2] = {2600, 4600};
// The texture animation's global sequence.
const uint32_t kHumanoidGlobalSequence = 3000;

// 24 bones, attachments 0, 1, 2, 5, 6 and 11, tracks of kinds 1 to 3, a texture animation on a
// global sequence, replaceable slots 1, 2, 6, 7 and 8, thirteen geosets (0, 1, 2, 101, 201,
// 301, 302, 401, 501, 702, 801, 901, 1501), a plane particle emitter and a ribbon.
std::unique_ptr<VornEngine::CVornXModel> MakeHumanoid();
// The two pictures the humanoid names, written under root (its texture paths are relative to
// the content root): character/humanoid/body.dds for its hands, feet, forearm and shin, and
// character/humanoid/spark.dds for its sparks and ribbon. False when one cannot be written.
bool WriteHumanoidPictures(const std::string& root);
// A static textured crate: no bones, no animation.
std::unique_ptr<VornEngine::CVornXModel> MakeStaticProp();
// The demo's walker: the humanoid's skeleton and animations with a body of boxes (head,
// chest, hips, arms and legs) under one texture whose rows are skin, shirt and trousers.
std::unique_ptr<VornEngine::CVornXModel> MakeDemoFigure(const std::string& texture);
// Two bones, the upper one turning about Y from 0 to 90 degrees over Stand (1000 to 3000 ms).
std::unique_ptr<VornEngine::CVornXModel> MakeTwoBoneProp();

// The default missiles: one particle emitter each on a bone at the origin, no mesh, no
// texture, looping a one-second Stand. White sparks from a sphere, golden motes rising from a
// plane, a violet burst from a cone.
std::unique_ptr<VornEngine::CVornXModel> MakeWhiteMissile();
std::unique_ptr<VornEngine::CVornXModel> MakeLevelUp();
std::unique_ptr<VornEngine::CVornXModel> MakeSummonNew();

// The models committed under content/, by their path there (written as text).
struct ContentModel
{
    const char* path;
    std::unique_ptr<VornEngine::CVornXModel> (*make)();
};
const std::vector<ContentModel>& ContentModels();

} // namespace VornFixtures
