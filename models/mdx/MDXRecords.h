#pragma once

// The in-memory records of an MDX model: sequences, nodes with their key tracks, geosets,
// materials and layers, textures, geoset animations, cameras and particle emitters.

#include "platform/math/Matrix4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

class TextureEntity;

// Interpolation types of key tracks.
enum MDXInterpolation : uint32_t
{
    MDX_INTERP_NONE = 0,
    MDX_INTERP_LINEAR = 1,
    MDX_INTERP_HERMITE = 2,
    MDX_INTERP_BEZIER = 3,
};

// Layer filter modes.
enum MDXFilterMode : uint32_t
{
    MDX_FILTER_NONE = 0,
    MDX_FILTER_TRANSPARENT = 1,
    MDX_FILTER_BLEND = 2,
    MDX_FILTER_ADDITIVE = 3,
    MDX_FILTER_ADD_ALPHA = 4,
    MDX_FILTER_MODULATE = 5,
    MDX_FILTER_MODULATE_2X = 6,
};

// A sequence as stored in the file (132 bytes).
struct MDXSequence
{
    char name[80];
    uint32_t startTime;
    uint32_t endTime;
    float moveSpeed;
    uint32_t flags; // 1 plays once, anything else loops
    float rarity;
    uint32_t syncPoint;
    float boundsRadius;
    float minExtent[3];
    float maxExtent[3];

    bool PlaysOnce() const { return flags == 1; }
};
static_assert(sizeof(MDXSequence) == 132, "stored layout");

// Keys of one track; tangents only for the hermite and bezier types.
template <class T> struct MDXKeyTrack
{
    uint32_t interpolation = MDX_INTERP_NONE;
    std::vector<uint32_t> times;
    std::vector<T> values;
    std::vector<T> inTangents;
    std::vector<T> outTangents;

    size_t Count() const { return times.size(); }
    bool HasTangents() const { return interpolation >= MDX_INTERP_HERMITE; }
    void Clear() { *this = MDXKeyTrack(); }
};

struct MDXNode
{
    int32_t objectId = -1;
    int32_t parentId = -1;
    int32_t next = -1;
    Matrix4 local = Matrix4::Identity();
    Matrix4 world = Matrix4::Identity();
    Matrix4 inversePivot = Matrix4::Identity();
    Matrix4 skin = Matrix4::Identity();
    std::string name;
    uint32_t flags = 0;
    MDXKeyTrack<Quaternion> rotation;
    MDXKeyTrack<Vector3> scaling;
    MDXKeyTrack<Vector3> translation;
    int32_t geosetId = -1;
    int32_t geosetAnimId = -1;
    float visibility = 1;
    Vector3 pivot{0, 0, 0};

    static constexpr uint32_t kBillboarded = 264;
};

struct MDXExtent
{
    float radius = 0;
    Vector3 minimum{0, 0, 0};
    Vector3 maximum{0, 0, 0};
};

struct MDXGeoset
{
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<uint16_t> indices; // three per triangle
    std::vector<uint8_t> groups;   // matrix group per vertex
    std::vector<std::array<float, 2>> texCoords;
    std::vector<uint32_t> groupSizes;    // MTGC
    std::vector<uint32_t> matrixIndices; // MATS: node-list positions, groups back to back
    int32_t materialId = 0;
    float boundsRadius = 0;
    Vector3 minExtent{0, 0, 0};
    Vector3 maxExtent{0, 0, 0};
    std::vector<MDXExtent> extents;

    // Rebuilt before every draw and shadow build.
    std::vector<Matrix4> groupMatrices;
    std::vector<float> groupVisibility;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
};

struct MDXLayer
{
    uint32_t filterMode = MDX_FILTER_NONE;
    uint32_t shadingFlags = 0;
    uint32_t textureId = 0;
    uint32_t textureAnimId = 0;
    uint32_t coordId = 0;
    float alpha = 1;
    bool hasAlphaTrack = false;
    MDXKeyTrack<float> alphaTrack;
};

struct MDXMaterial
{
    std::vector<MDXLayer> layers;

    // The layer's alpha at frame t (not bounded by the sequence window).
    float GetLayerAlpha(int32_t frame, size_t layer) const;
};

struct MDXTexture
{
    uint32_t replaceableId = 0;
    std::string fileName;
    TextureEntity* texture = nullptr; // one reference, released with the model
};

struct MDXGeosetAnim
{
    float alpha = 1;
    uint32_t flags = 0;
    Vector3 color{1, 1, 1};
    uint32_t geosetId = 0;
    MDXKeyTrack<float> alphaTrack; // keys of time and value whatever the type
};

struct MDXCamera
{
    std::string name;
    Vector3 position{0, 0, 0};
    float fieldOfView = 0;
    float farClip = 0;
    float nearClip = 0;
    Vector3 target{0, 0, 0};
};

struct MDXParticle
{
    bool alive = false;
    float age = -1;
    float gravityStep = 0;
    Vector3 direction{0, 0, 0};
    float lifeStep = 0;
    Vector3 color{0, 0, 0};
};

struct MDXParticleEmitter2
{
    static constexpr int kPoolSize = 100;

    MDXNode node;
    float speed = 0, variation = 0, latitude = 0, gravity = 0, lifespan = 0;
    float emissionRate = 0, length = 0, width = 0;
    uint32_t filterMode = 0, rows = 0, columns = 0, headOrTail = 0;
    float tailLength = 0, time = 0;
    Vector3 segmentColor[3];
    uint8_t segmentAlpha[3] = {0, 0, 0};
    float segmentScaling[3] = {0, 0, 0};
    uint32_t headInterval[3] = {0, 0, 0}, headDecayInterval[3] = {0, 0, 0};
    uint32_t tailInterval[3] = {0, 0, 0}, tailDecayInterval[3] = {0, 0, 0};
    uint32_t textureId = 0, squirt = 0, priorityPlane = 0, replaceableId = 0;
    float visibility = 1;
    bool hasVisibilityTrack = false;
    int particleCount = 0;
    std::array<MDXParticle, kPoolSize> particles;
};

// The animation state one model holds for whichever instance uses it.
struct MDXAnimState
{
    int32_t sequence = 0;
    int32_t start = 0, end = 0, frame = 0;
    int32_t blendStart = 0, blendEnd = 0, blendFrame = 0;
    float blendFactor = 0;
};

// A vertex as the model draws it into the shared dynamic buffer.
struct MDXVertex
{
    Vector3 position;
    Vector3 normal;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(MDXVertex) == 36, "position, normal, colour, one texture coordinate");

// Which of the first nine geosets are drawn (1) or hidden (0); geosets past the ninth always
// draw. Shared by every MDX model.
struct MDXGeosetVisibilityTable
{
    static constexpr int kFlags = 9;
    static int (&Flags())[kFlags];
    static bool Shown(size_t geoset) { return geoset >= size_t(kFlags) || Flags()[geoset] != 0; }
};

} // namespace VornEngine
