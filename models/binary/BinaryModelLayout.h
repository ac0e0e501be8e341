#pragma once

// Header offsets and record sizes of binary skeletal model files.

#include <cstdint>

namespace VornEngine
{
namespace BinaryModel
{

enum HeaderOffset : uint32_t
{
    GLOBAL_SEQUENCES = 0x14,
    ANIMATIONS = 0x1C,
    BONES = 0x34,
    VERTICES = 0x44,
    VIEWS = 0x4C,
    COLORS = 0x54,
    TEXTURES = 0x5C,
    TRANSPARENCIES = 0x64,
    TEX_ANIMS = 0x74,
    REPLACEABLE_TEXTURES = 0x7C,
    RENDER_FLAGS = 0x84,
    TEX_LOOKUP = 0x94,
    TEX_UNIT_LOOKUP = 0x9C,
    TRANSPARENCY_LOOKUP = 0xA4,
    TEX_ANIM_LOOKUP = 0xAC,
    BOUND_TRIANGLES = 0xEC,
    BOUND_VERTICES = 0xF4,
    ATTACHMENTS = 0x104,
    ATTACH_LOOKUP = 0x10C,
    LIGHTS = 0x11C,
    CAMERAS = 0x124,
    RIBBONS = 0x134,
    PARTICLES = 0x13C,
    HEADER_SIZE = 0x144,
};

enum RecordSize : uint32_t
{
    TRACK_SIZE = 28,
    ANIMATION_SIZE = 68,
    BONE_SIZE = 108,
    VERTEX_SIZE = 48,
    VIEW_SIZE = 44,
    COLOR_SIZE = 56,
    TEXTURE_SIZE = 16,
    TEX_ANIM_SIZE = 84,
    GEOSET_SIZE = 32,
    TEX_UNIT_SIZE = 24,
    RENDER_FLAG_SIZE = 4,
    ATTACHMENT_SIZE = 48,
    LIGHT_SIZE = 212,
    CAMERA_SIZE = 124,
    RIBBON_SIZE = 220,
    PARTICLE_SIZE = 504,
};

// Bone record flag: the bone faces the camera.
const uint32_t kBoneBillboard = 0x8;
// The longest texture name kept.
const uint32_t kMaxNameLength = 255;

} // namespace BinaryModel
} // namespace VornEngine
