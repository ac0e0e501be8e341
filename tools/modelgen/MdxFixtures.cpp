/*
 * Writes MDX models as raw bytes, and one skinned text .X model, to serve as known input for a
 * reader. CMdxBytes appends primitive values, the Mdx functions combine them into records, and
 * CMdxFile wraps finished records into tagged chunks after the magic. Sizes are taken from
 * completed buffers, so a record is always filled before it is passed to Sized or Chunk. Reference
 * assembles the full model from a quad that the caller supplies, which lets MakeMdxDamaged spoil
 * one value of it and keep the rest intact.
 */
#include "tools/modelgen/MdxFixtures.h"

#include <cmath>
#include <cstring>

namespace VornFixtures
{

CMdxBytes& CMdxBytes::U32(uint32_t v)
{
    // Shifting fixes the byte order whatever the host uses: 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(uint8_t(v >> (8 * i)));
    return *this;
}

CMdxBytes& CMdxBytes::F32(float v)
{
    uint32_t bits;
    // Copies the bit pattern instead of converting the number, so 1.0f becomes 0x3F800000 and is
    // stored as 00 00 80 3F.
    std::memcpy(&bits, &v, 4);
    return U32(bits);
}

CMdxBytes& CMdxBytes::Floats(std::initializer_list<float> values)
{
    for (float v : values)
        F32(v);
    return *this;
}

CMdxBytes& CMdxBytes::Tag(const char* tag)
{
    // Exactly four characters are copied and no terminator, so tag must have at least four.
    m_bytes.insert(m_bytes.end(), tag, tag + 4);
    return *this;
}

CMdxBytes& CMdxBytes::Text(const std::string& text, size_t length)
{
    // Text longer than the field is cut at length, which keeps the fields after it at their fixed
    // offsets.
    for (size_t i = 0; i < length; ++i)
        m_bytes.push_back(i < text.size() ? uint8_t(text[i]) : 0);
    return *this;
}

CMdxBytes& CMdxBytes::Raw(const Bytes& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

CMdxBytes& CMdxBytes::Sized(const CMdxBytes& body)
{
    // The size counts its own four bytes: a body of 24 bytes is written as 28.
    U32(uint32_t(body.Size() + 4));
    return Raw(body.Data());
}

CMdxFile::CMdxFile()
{
    m_bytes.Tag("MDLX");
}

CMdxFile& CMdxFile::Chunk(const char* tag, const CMdxBytes& data)
{
    // Unlike Sized, a chunk's size leaves out its own tag and size field, so the chunk takes 8
    // bytes more than it states.
    m_bytes.Tag(tag).U32(uint32_t(data.Size())).Raw(data.Data());
    return *this;
}

CMdxBytes MdxNode(const std::string& name, int32_t objectId, int32_t parentId, uint32_t flags,
                  const CMdxBytes& tracks)
{
    CMdxBytes body;
    // The fixed head is 96 bytes: 4 for the size, 80 for the name and 12 for the ids and flags.
    // The size covers the tracks too, but not what a caller appends after the node, as Bones does.
    body.Text(name, 80).U32(uint32_t(objectId)).U32(uint32_t(parentId)).U32(flags);
    body.Raw(tracks.Data());
    CMdxBytes node;
    return node.Sized(body);
}

CMdxBytes MdxVectorTrack(const char* tag, const std::vector<std::vector<float>>& keys)
{
    CMdxBytes t;
    t.Tag(tag).U32(uint32_t(keys.size())).U32(1).U32(0xFFFFFFFFu);
    // Each key must hold four values, as they are read without a check; a key takes 16 bytes.
    for (const auto& k : keys)
        t.U32(uint32_t(k[0])).F32(k[1]).F32(k[2]).F32(k[3]);
    return t;
}

CMdxBytes MdxRotationTrack(const std::vector<std::vector<float>>& keys, uint32_t type)
{
    CMdxBytes t;
    t.Tag("KGRT").U32(uint32_t(keys.size())).U32(type).U32(0xFFFFFFFFu);
    for (const auto& k : keys)
    {
        t.U32(uint32_t(k[0]));
        // For types 2 and up both tangents repeat the key's own value, so a key grows from 20
        // bytes to 52.
        const int values = type >= 2 ? 3 : 1; // value, then in- and out-tangents
        for (int v = 0; v < values; ++v)
            t.F32(k[1]).F32(k[2]).F32(k[3]).F32(k[4]);
    }
    return t;
}

CMdxBytes MdxSequence(const std::string& name, uint32_t start, uint32_t end, float moveSpeed,
                      uint32_t flags, float radius, std::initializer_list<float> minimum,
                      std::initializer_list<float> maximum)
{
    CMdxBytes s;
    // The record carries no size of its own. It comes to 132 bytes only if minimum and maximum
    // hold three floats each; another count would shift every sequence after it.
    s.Text(name, 80).U32(start).U32(end).F32(moveSpeed).U32(flags).F32(0).U32(0).F32(radius);
    s.Floats(minimum).Floats(maximum);
    return s;
}

CMdxBytes MdxLayer(uint32_t filter, uint32_t textureId,
                   const std::vector<std::vector<float>>& alphaKeys, uint32_t type)
{
    CMdxBytes body;
    // With the size in front these fields fill 28 bytes, so a KMTA block starts at offset 28 and
    // its key count at 32. MakeMdxDamaged relies on that offset.
    body.U32(filter).U32(0).U32(textureId).U32(0xFFFFFFFFu).U32(0).F32(1);
    if (!alphaKeys.empty())
    {
        body.Tag("KMTA").U32(uint32_t(alphaKeys.size())).U32(type).U32(0xFFFFFFFFu);
        for (const auto& k : alphaKeys)
        {
            body.U32(uint32_t(k[0])).F32(k[1]);
            // Types 2 and up read two tangents from the key, which must then hold four values
            // instead of two.
            if (type >= 2)
                body.F32(k[2]).F32(k[3]);
        }
    }
    CMdxBytes layer;
    return layer.Sized(body);
}

CMdxBytes MdxMaterial(const std::vector<CMdxBytes>& layers, bool withLays)
{
    CMdxBytes body;
    body.U32(0).U32(0);
    // Without the block the layers argument is ignored and the record is 12 bytes. An empty list
    // with withLays set is a different case: it still writes LAYS with a count of 0.
    if (withLays)
    {
        body.Tag("LAYS").U32(uint32_t(layers.size()));
        for (const CMdxBytes& l : layers)
            body.Raw(l.Data());
    }
    CMdxBytes material;
    return material.Sized(body);
}

namespace
{

// A geoset's parts; the reference values make a valid quad.
struct GeosetSpec
{
    std::vector<float> positions; // x, y, z per vertex
    std::vector<uint16_t> indices;
    // One entry per vertex, an index into groupSizes.
    std::vector<uint8_t> groups;
    std::vector<uint32_t> groupSizes;
    // The groups' matrix lists laid end to end; groupSizes tells how many entries each group takes
    // from here.
    std::vector<uint32_t> matrices;
    uint32_t material = 0;
    uint32_t faceType = 4;
    int32_t uvCount = -1; // -1: one per vertex
};

CMdxBytes Geoset(const GeosetSpec& g)
{
    const uint32_t vertices = uint32_t(g.positions.size() / 3);
    CMdxBytes b;
    b.Tag("VRTX").U32(vertices);
    for (float v : g.positions)
        b.F32(v);
    b.Tag("NRMS").U32(vertices);
    for (uint32_t i = 0; i < vertices; ++i)
        b.Floats({0, -1, 0});
    b.Tag("PTYP").U32(1).U32(g.faceType);
    b.Tag("PCNT").U32(1).U32(uint32_t(g.indices.size()));
    b.Tag("PVTX").U32(uint32_t(g.indices.size()));
    for (uint16_t i : g.indices)
        b.Raw({uint8_t(i), uint8_t(i >> 8)});
    b.Tag("GNDX").U32(uint32_t(g.groups.size())).Raw(g.groups);
    b.Tag("MTGC").U32(uint32_t(g.groupSizes.size()));
    for (uint32_t s : g.groupSizes)
        b.U32(s);
    b.Tag("MATS").U32(uint32_t(g.matrices.size()));
    for (uint32_t m : g.matrices)
        b.U32(m);
    // The bounds are fixed numbers and do not follow the positions.
    b.U32(g.material).U32(0).U32(0).F32(150).Floats({-50, -50, 0}).Floats({50, 50, 150});
    b.U32(1).F32(150).Floats({-50, -50, 0}).Floats({50, 50, 150});
    b.Tag("UVAS").U32(1);
    // The stated count can differ from what follows: at most one pair per vertex is written, so a
    // uvCount of 100000 on a quad announces 100000 pairs and supplies 4.
    const uint32_t uvs = g.uvCount < 0 ? vertices : uint32_t(g.uvCount);
    b.Tag("UVBS").U32(uvs);
    for (uint32_t i = 0; i < vertices && i < uvs; ++i)
        b.F32(float(i & 1)).F32(float((i >> 1) & 1));
    CMdxBytes geoset;
    return geoset.Sized(b);
}

GeosetSpec Quad()
{
    GeosetSpec g;
    // An upright square in the x-z plane. Its lower two vertices (z = 0) belong to group 0 and
    // matrix 0, its upper two (z = 100) to group 1 and matrix 1.
    g.positions = {0, 0, 0, 100, 0, 0, 100, 0, 100, 0, 0, 100};
    g.indices = {0, 1, 2, 0, 2, 3};
    g.groups = {0, 0, 1, 1};
    g.groupSizes = {1, 1};
    g.matrices = {0, 1};
    return g;
}

GeosetSpec Triangle()
{
    GeosetSpec g;
    g.positions = {-50, 0, 0, -10, 0, 0, -30, 0, 40};
    g.indices = {0, 1, 2};
    g.groups = {0, 0, 0};
    g.groupSizes = {1};
    g.matrices = {0};
    g.material = 1;
    return g;
}

CMdxBytes Sequences()
{
    CMdxBytes s;
    // The sequences share one timeline with gaps between them. "Walk Fast" stands before "Walk",
    // so a search by prefix alone would meet the faster one first.
    s.Raw(MdxSequence("Stand", 0, 1000, 0, 0, 150, {-50, -50, 0}, {50, 50, 150}).Data());
    s.Raw(MdxSequence("Walk Fast", 2000, 3000, 300, 0, 150, {-50, -60, 0}, {50, 60, 150}).Data());
    s.Raw(MdxSequence("Walk", 4000, 5000, 150, 1, 150, {-50, -50, 0}, {50, 50, 150}).Data());
    return s;
}

CMdxBytes Textures()
{
    CMdxBytes t;
    // Each record is 268 bytes: a number, a path field of 260 and a closing number.
    t.U32(1).Text("Textures\\Replaced.blp", 260).U32(0);
    t.U32(7).Text("Textures\\Own.blp", 260).U32(0);
    return t;
}

CMdxBytes Bones()
{
    // The sine and cosine of 45 degrees, so the quaternion (0, 0, s, s) is a turn of 90 degrees
    // about z.
    const float s = std::sqrt(0.5f);
    CMdxBytes b;
    b.Raw(MdxNode("Root", 1, -1, 256, MdxRotationTrack({{0, 0, 0, 0, 1}, {1000, 0, 0, s, s}}))
              .Data())
        .U32(0)
        .U32(0xFFFFFFFFu);
    CMdxBytes armTracks;
    armTracks.Raw(MdxRotationTrack({{0, 0, 0, 0, 1}, {1000, 0, 0, 0, 1}}).Data());
    armTracks.Raw(MdxVectorTrack("KGTR", {{0, 0, 0, 0}, {1000, 0, 0, 20}}).Data());
    // The two numbers after each node lie outside the node's stated size; a reader has to step
    // over them to reach the next bone.
    b.Raw(MdxNode("Arm", 2, 1, 256, armTracks).Data()).U32(0).U32(0);
    return b;
}

CMdxBytes Emitter()
{
    CMdxBytes body;
    body.Raw(MdxNode("Emitter", 3, 0, 4096, CMdxBytes()).Data());
    body.Floats({10, 0.1f, 0.5f, 2, 1, 3, 4, 5}); // speed ... width
    body.U32(2).U32(1).U32(1).U32(0).F32(1).F32(0.5f);
    body.Floats({1, 0, 0, 0, 1, 0, 0, 0, 1});
    body.Raw({255, 128, 0});
    body.Floats({1, 2, 3});
    // Twelve different values, so a reader that takes one from the wrong offset gets a different
    // number.
    for (int i = 0; i < 12; ++i)
        body.U32(uint32_t(i));
    body.U32(0).U32(0).U32(0).U32(0);
    // The two tracks differ in type as well as tag: KP2E is linear from 5 to 20.7, while KP2V has
    // type 0 and is zero at both keys.
    body.Tag("KP2E").U32(2).U32(1).U32(0xFFFFFFFFu).U32(0).F32(5).U32(1000).F32(20.7f);
    body.Tag("KP2V").U32(2).U32(0).U32(0xFFFFFFFFu).U32(0).F32(0).U32(1000).F32(0);
    CMdxBytes emitter;
    return emitter.Sized(body);
}

CMdxBytes Camera()
{
    CMdxBytes c;
    // The size is written by hand: 4 for itself, 80 for the name and 36 for the nine floats make
    // 120. Change it with the fields.
    c.U32(120).Text("Camera01", 80).Floats({0, -300, 100}).Floats({0.8f, 1000, 8});
    c.Floats({0, 0, 50});
    return c;
}

CMdxBytes Reference(const GeosetSpec& quad)
{
    CMdxBytes materials;
    materials.Raw(MdxMaterial({MdxLayer(1, 0, {{0, 1}, {1000, 1}}), MdxLayer(3, 1)}).Data());
    materials.Raw(MdxMaterial({MdxLayer(5, 1)}).Data());
    materials.Raw(MdxMaterial({}, false).Data());
    CMdxBytes geosets;
    geosets.Raw(Geoset(quad).Data()).Raw(Geoset(Triangle()).Data());
    CMdxBytes anims;
    CMdxBytes anim;
    anim.F32(1).U32(0).Floats({1, 1, 1}).U32(0);
    anim.Tag("KGAO").U32(3).U32(0).U32(0xFFFFFFFFu);
    anim.U32(0).F32(1).U32(500).F32(0.25f).U32(1000).F32(1);
    anims.Sized(anim);
    // The helper has id 0 but hangs from Arm (2), which hangs from Root (1), and the emitter (3)
    // hangs from the helper. Parents can therefore come after their children in id order.
    CMdxBytes helpers = MdxNode("Helper", 0, 2, 0, CMdxBytes());
    CMdxBytes pivots;
    // Pivots go by object id: the helper at z = 150, Root at the origin, Arm at z = 100.
    pivots.Floats({0, 0, 150, 0, 0, 0, 0, 0, 100});
    CMdxBytes unknown;
    unknown.U32(12345);
    CMdxFile file;
    file.Chunk("VERS", unknown)
        .Chunk("SEQS", Sequences())
        .Chunk("MTLS", materials)
        .Chunk("TEXS", Textures())
        .Chunk("GEOS", geosets)
        .Chunk("GEOA", anims)
        .Chunk("BONE", Bones())
        .Chunk("HELP", helpers)
        .Chunk("PIVT", pivots)
        .Chunk("PRE2", Emitter())
        .Chunk("CAMS", Camera());
    CMdxBytes bytes;
    bytes.Raw(file.Data());
    return bytes;
}

} // namespace

Bytes MakeMdxReference()
{
    return Reference(Quad()).Data();
}

Bytes MakeMdxGrid(uint32_t vertexCount)
{
    GeosetSpec g;
    const uint32_t columns = 50;
    // Rounds up to whole rows of 50: 120 vertices give 3 rows and 150 vertices. Zero gives an
    // empty geoset, and up to 50 give one row without faces.
    const uint32_t rows = (vertexCount + columns - 1) / columns;
    for (uint32_t r = 0; r < rows; ++r)
        for (uint32_t c = 0; c < columns; ++c)
        {
            g.positions.insert(g.positions.end(), {float(c) * 2, 0, float(r) * 2});
            // The first half of the rows goes to group 0, with the middle row of an odd count: of
            // 3 rows, 0 and 1 are in group 0 and row 2 is in group 1.
            g.groups.push_back(r * 2 < rows ? 0 : 1);
        }
    for (uint32_t r = 0; r + 1 < rows; ++r)
        for (uint32_t c = 0; c + 1 < columns; ++c)
        {
            // A cell's corners: a and b on this row, d and e above them on the next. The first
            // cell is 0, 1, 50, 51 and gives the triangles 0 1 51 and 0 51 50. Indices are 16-bit,
            // so vertexCount must not exceed 65500.
            const uint16_t a = uint16_t(r * columns + c), b = uint16_t(a + 1),
                           d = uint16_t(a + columns), e = uint16_t(d + 1);
            g.indices.insert(g.indices.end(), {a, b, e, a, e, d});
        }
    // Group 0 takes the first matrix entry (0) and group 1 the next two (0 and 1), so the upper
    // rows depend on two matrices.
    g.groupSizes = {1, 2};
    g.matrices = {0, 0, 1};
    CMdxBytes geosets = Geoset(g);
    CMdxBytes materials = MdxMaterial({MdxLayer(0, 0)});
    CMdxFile file;
    file.Chunk("SEQS", Sequences())
        .Chunk("MTLS", materials)
        .Chunk("GEOS", geosets)
        .Chunk("BONE", Bones())
        .Chunk("PIVT", CMdxBytes().Floats({0, 0, 0, 0, 0, 0, 0, 0, 100}));
    return file.Data();
}

std::string MakeSkinnedXBox()
{
    // The literal opens on the header line because an .X file must begin with "xof". Each skin
    // offset undoes its frame's rest position: Top rests at z = 1 and has -1, Tip at 2 and has -2.
    // Vertices 6 and 7 have weights adding to 0.9, and the last SkinWeights names a frame that
    // does not exist. Walk's keys run from 0 to 1000 while its sequence runs from 100000, so the
    // two time bases differ.
    return R"(xof 0303txt 0032
template MDXSequenceInfo {
 <00000002-0000-0000-0000-123456789000>
 STRING name;
 DWORD start;
 DWORD end;
 DWORD loop;
 FLOAT moveSpeed;
 FLOAT minX;
 FLOAT minY;
 FLOAT minZ;
 FLOAT maxX;
 FLOAT maxY;
 FLOAT maxZ;
 FLOAT radius;
}

MDXSequenceInfo { "Stand"; 0; 1000; 4294967295; 0.0; -1.0; -1.0; 0.0; 1.0; 1.0; 2.0; 2.0; }
MDXSequenceInfo { "Walk"; 100000; 101000; 4294967295; 150.0; -1.0; -1.0; 0.0; 1.0; 1.0; 2.0; 2.0; }

Frame Root {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;; }
 Frame Top {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,1.0,1.0;; }
  Frame Tip {
   FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,1.0,1.0;; }
  }
 }
 Mesh Box {
  8;
  -1.0;-1.0;0.0;, 1.0;-1.0;0.0;, 1.0;1.0;0.0;, -1.0;1.0;0.0;,
  -1.0;-1.0;2.0;, 1.0;-1.0;2.0;, 1.0;1.0;2.0;, -1.0;1.0;2.0;;
  6;
  4;0,3,2,1;, 4;4,5,6,7;, 4;0,1,5,4;, 4;1,2,6,5;, 4;2,3,7,6;, 4;3,0,4,7;;
  MeshNormals {
   6;
   0.0;0.0;-1.0;, 0.0;0.0;1.0;, 0.0;-1.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;, -1.0;0.0;0.0;;
   6;
   4;0,0,0,0;, 4;1,1,1,1;, 4;2,2,2,2;, 4;3,3,3,3;, 4;4,4,4,4;, 4;5,5,5,5;;
  }
  MeshTextureCoords {
   8;
   0.0;0.0;, 1.0;0.0;, 1.0;1.0;, 0.0;1.0;, 0.0;0.0;, 1.0;0.0;, 1.0;1.0;, 0.0;1.0;;
  }
  MeshMaterialList {
   1;
   6;
   0,0,0,0,0,0;
   Material {
    1.0;1.0;1.0;0.5;;
    0.0;
    0.0;0.0;0.0;;
    0.0;0.0;0.0;;
   }
  }
  SkinWeights {
   "Root";
   8;
   0,1,2,3,4,5,6,7;
   1.0,1.0,1.0,1.0,0.1,0.1,0.3,0.3;
   1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;;
  }
  SkinWeights {
   "Top";
   4;
   4,5,6,7;
   0.9,0.9,0.5,0.5;
   1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,-1.0,1.0;;
  }
  SkinWeights {
   "Tip";
   2;
   6,7;
   0.1,0.1;
   1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,-2.0,1.0;;
  }
  SkinWeights {
   "Nowhere";
   1;
   0;
   1.0;
   1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,0.0,1.0;;
  }
 }
}

AnimationSet Stand {
 Animation {
  { Top }
  AnimationKey {
   2;
   5;
   0;3;0.0,0.0,1.0;;,
   250;3;0.0,0.0,1.0;;,
   500;3;0.0,0.0,1.0;;,
   750;3;0.0,0.0,1.0;;,
   1000;3;0.0,0.0,1.0;;;
  }
  AnimationKey {
   0;
   2;
   0;4;1.0,0.0,0.0,0.0;;,
   1000;4;1.0,0.0,0.0,0.0;;;
  }
 }
}

AnimationSet Walk {
 Animation {
  { Top }
  AnimationKey {
   0;
   2;
   0;4;1.0,0.0,0.0,0.0;;,
   1000;4;0.70710678,0.0,0.0,0.70710678;;;
  }
 }
}
)";
}

std::vector<MdxSeed> MakeMdxDamaged()
{
    std::vector<MdxSeed> seeds;
    auto add = [&](const char* name, const CMdxFile& file, bool loads) {
        // Copies the file's bytes but stores only the name's pointer, so names have to be string
        // literals or live as long as the list.
        seeds.push_back({name, file.Data(), loads});
    };
    CMdxBytes zero;
    // Twelve zero bytes, read as a record of size 0 where records start with their size. A reader
    // that advances by that size would never move on.
    zero.U32(0).U32(0).U32(0);
    for (const char* tag : {"HELP", "MTLS", "GEOS", "GEOA", "PRE2", "BONE"})
        add(tag, CMdxFile().Chunk(tag, zero), false);
    {
        CMdxBytes material;
        // The material's own size is correct; the single layer inside it states size 0.
        material.U32(0).U32(0).Tag("LAYS").U32(1).U32(0).U32(0);
        CMdxBytes sized;
        sized.Sized(material);
        add("layer-zero", CMdxFile().Chunk("MTLS", sized), false);
    }
    add("cams-zero", CMdxFile().Chunk("CAMS", zero), true);
    add("only-magic", CMdxFile(), true);
    {
        CMdxBytes track;
        // A million keys are announced and one follows.
        track.Tag("KGTR").U32(1000000).U32(1).U32(0).U32(0).F32(0).F32(0).F32(0);
        CMdxBytes bone = MdxNode("Bone", 0, -1, 256, track);
        bone.U32(0).U32(0);
        add("track-count", CMdxFile().Chunk("BONE", bone), false);
    }
    {
        CMdxBytes layer = MdxLayer(1, 0, {{0, 1}, {1000, 1}});
        Bytes raw = layer.Data();
        // These bytes are the low half of the KMTA count, which changes from 2 to 65535.
        raw[32] = 0xFF; // key count far past the layer
        raw[33] = 0xFF;
        add("kmta-count", CMdxFile().Chunk("MTLS", MdxMaterial({CMdxBytes().Raw(raw)})), false);
    }
    {
        CMdxBytes anim;
        // Announces 70000 keys and ends right after the track's head.
        anim.F32(1).U32(0).Floats({1, 1, 1}).U32(0).Tag("KGAO").U32(70000).U32(0).U32(0);
        CMdxBytes sized;
        sized.Sized(anim);
        add("kgao-count", CMdxFile().Chunk("GEOA", sized), false);
    }
    {
        CMdxBytes past;
        // Built by hand because CMdxFile::Chunk always writes the true size: 1000 bytes are stated
        // and 132 follow.
        past.Tag("SEQS").U32(1000).Raw(
            MdxSequence("Stand", 0, 1, 0, 0, 0, {0, 0, 0}, {0, 0, 0}).Data());
        CMdxFile file;
        Bytes bytes = file.Data();
        bytes.insert(bytes.end(), past.Data().begin(), past.Data().end());
        seeds.push_back({"chunk-past-end", bytes, false});
    }
    add("name-without-nul",
        CMdxFile().Chunk("SEQS",
                         MdxSequence(std::string(80, 'W'), 0, 10, 0, 0, 0, {0, 0, 0}, {0, 0, 0})),
        true);
    // A name and a function that spoils one value of a good quad. Captureless lambdas convert to
    // the plain function pointer.
    struct Broken
    {
        const char* name;
        void (*damage)(GeosetSpec&);
    } broken[] = {
        {"geoset-group", [](GeosetSpec& g) { g.groups[3] = 5; }},
        {"geoset-mats", [](GeosetSpec& g) { g.matrices[1] = 9; }},
        {"geoset-mtgc", [](GeosetSpec& g) { g.groupSizes[1] = 3; }},
        {"geoset-pvtx", [](GeosetSpec& g) { g.indices[4] = 50; }},
        {"geoset-uvbs", [](GeosetSpec& g) { g.uvCount = 100000; }},
        {"geoset-ptyp", [](GeosetSpec& g) { g.faceType = 5; }},
    };
    for (const Broken& b : broken)
    {
        // A new quad for each case keeps one case's damage out of the next. The triangle and all
        // other chunks stay whole, and the file is expected to load.
        GeosetSpec quad = Quad();
        b.damage(quad);
        seeds.push_back({b.name, Reference(quad).Data(), true});
    }
    return seeds;
}

} // namespace VornFixtures
