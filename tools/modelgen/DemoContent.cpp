/*
 * Builds meshes from simple shapes and textures from small paint functions, and writes both out as
 * demo content. Every shape is an XMeshSpec, a set of flat lists that AddVertex and AddFace
 * extend. Single shapes finish with Texture, which gives all faces one material; props join
 * several shapes with Append, which tags each face with a material number, and then name the
 * textures in that order with Materials. WriteDemoContent makes the folders first, since the file
 * writers here do not, then writes meshes, textures and the clothed figures, going on after a
 * failure and returning false at the end.
 */
#include "tools/modelgen/DemoContent.h"

#include "models/vornx/VornXSerializer.h"
#include "platform/image/Image.h"
#include "tools/modelgen/VornXFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>

namespace VornFixtures
{

namespace
{
constexpr float kPi = 3.14159265358979f;

// Channels run from 0 to 1. Nothing clamps them until WritePng turns them into bytes.
struct Rgb
{
    float r, g, b;
};

// A t of 0 gives a and 1 gives b. t is not clamped, so a caller whose value can pass 1 must limit
// it, as the sky's paint function does.
Rgb Mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A vertex with its own normal (the face's corner lists index both alike).
void AddVertex(XMeshSpec& m, float x, float y, float z, float nx, float ny, float nz, float u,
               float v)
{
    m.positions.insert(m.positions.end(), {x, y, z});
    m.normals.insert(m.normals.end(), {nx, ny, nz});
    m.uvs.insert(m.uvs.end(), {u, v});
}

// Works only while the mesh has exactly one normal per position, because the same corner numbers
// serve both lists. The copy has to be stored before the move empties corners.
void AddFace(XMeshSpec& m, std::vector<unsigned> corners)
{
    m.faceNormals.push_back(corners);
    m.faces.push_back(std::move(corners));
}

// One material with the texture on every face.
void Texture(XMeshSpec& m, const std::string& texture)
{
    // Sized from the faces present now, so Texture must come after the last AddFace; a face added
    // later would have no material entry.
    m.faceMaterials.assign(m.faces.size(), 0);
    m.materials = {XMaterialSpec{1, 0, texture}};
}

bool WritePng(const std::string& path, unsigned width, unsigned height,
              const std::function<Rgb(float, float)>& paint)
{
    VornEngine::Image image;
    image.Allocate(VornEngine::PixelFormat::A8R8G8B8, width, height, 1, 1);
    std::vector<uint8_t>& bytes = image.Level(0, 0);
    // Clamping comes first because converting a float outside the byte's range is undefined.
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    auto byte = [](float v) { return uint8_t(std::max(0.0f, std::min(1.0f, v)) * 255 + 0.5f); };
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
            // Paint is asked for the colour at the pixel's centre, so u and v never reach 0 or 1.
            // At width 64 the first u is 0.5 / 64 = 0.0078 and the last 0.9922.
            const Rgb c = paint((x + 0.5f) / width, (y + 0.5f) / height);
            uint8_t* p = &bytes[(size_t(y) * width + x) * 4];
            p[0] = byte(c.b);
            p[1] = byte(c.g);
            p[2] = byte(c.r);
            p[3] = 255;
        }
    std::vector<uint8_t> file;
    if (!VornEngine::EncodeImage(image, VornEngine::ImageFileType::Png, file))
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(out);
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}
} // namespace

XMeshSpec MakeBox(float width, float height, float depth, const std::string& texture)
{
    XMeshSpec m;
    // Half sizes, as the box is centred on the origin: the house's 6 x 4 x 5 box gives 3, 2 and
    // 2.5.
    const float h[3] = {width / 2, height / 2, depth / 2};
    // Each face: its axis, its sign, and the two axes across it (u, v) chosen so that the
    // corners (-u,-v), (-u,+v), (+u,+v), (+u,-v) wind clockwise seen from outside.
    struct Side
    {
        int axis, u, v;
        float sign;
    };
    // Opposite sides have u and v swapped. The corner order below is the same for all six, so
    // without the swap one side of each pair would wind the wrong way and face inwards.
    const Side sides[6] = {{2, 0, 1, -1}, {2, 1, 0, 1},  {0, 1, 2, -1},
                           {0, 2, 1, 1},  {1, 2, 0, -1}, {1, 0, 2, 1}};
    for (const Side& s : sides)
    {
        // Each side gets four vertices of its own, 24 in all. Sharing the eight corners would
        // force one normal and one texture position on three sides that need different ones.
        const unsigned first = unsigned(m.positions.size() / 3);
        const float corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& c : corner)
        {
            float p[3], n[3] = {0, 0, 0};
            p[s.axis] = s.sign * h[s.axis];
            p[s.u] = c[0] * h[s.u];
            p[s.v] = c[1] * h[s.v];
            n[s.axis] = s.sign;
            // Maps -1..1 to 0..1 and turns v over, because v 0 is the picture's top row: corner
            // (-1, -1) gets (0, 1) and corner (1, 1) gets (1, 0).
            AddVertex(m, p[0], p[1], p[2], n[0], n[1], n[2], (c[0] + 1) / 2, (1 - c[1]) / 2);
        }
        AddFace(m, {first, first + 1, first + 2, first + 3});
    }
    Texture(m, texture);
    return m;
}

XMeshSpec MakeCylinder(float radius, float height, unsigned segments, const std::string& texture)
{
    XMeshSpec m;
    // Runs one step past the last segment, so the seam has two columns at the same place, one with
    // u 0 and one with u 1. With a shared column the last quad would squeeze the whole texture
    // backwards into itself. segments is a divisor and must not be 0.
    for (unsigned j = 0; j <= segments; ++j)
    {
        const float a = 2 * kPi * j / segments, c = std::cos(a), s = std::sin(a);
        const float u = float(j) / segments;
        AddVertex(m, radius * c, height, radius * s, c, 0, s, u, 0);
        AddVertex(m, radius * c, 0, radius * s, c, 0, s, u, 1);
    }
    for (unsigned j = 0; j < segments; ++j)
    {
        // Columns are stored as top, bottom pairs: segment 1 joins vertices 2 and 3 to 4 and 5.
        const unsigned top = 2 * j, bottom = top + 1;
        AddFace(m, {top, top + 2, bottom + 2, bottom});
    }
    // The caps: a centre and a rim each, fanned into triangles.
    for (int cap = 0; cap < 2; ++cap)
    {
        const float y = cap == 0 ? height : 0, ny = cap == 0 ? 1.0f : -1.0f;
        // The caps cannot reuse the side's rim, whose normals point outwards while these point
        // straight up or down.
        const unsigned centre = unsigned(m.positions.size() / 3);
        AddVertex(m, 0, y, 0, 0, ny, 0, 0.5f, 0.5f);
        for (unsigned j = 0; j < segments; ++j)
        {
            const float a = 2 * kPi * j / segments, c = std::cos(a), s = std::sin(a);
            AddVertex(m, radius * c, y, radius * s, 0, ny, 0, 0.5f + c / 2, 0.5f + s / 2);
        }
        for (unsigned j = 0; j < segments; ++j)
        {
            // The rim has no doubled vertex, so the modulo leads the last triangle back to the
            // start: with 8 segments it joins rim vertices 7 and 0. The two caps use opposite
            // orders so that both face outwards.
            const unsigned a = centre + 1 + j, b = centre + 1 + (j + 1) % segments;
            AddFace(m, cap == 0 ? std::vector<unsigned>{centre, b, a}
                                : std::vector<unsigned>{centre, a, b});
        }
    }
    Texture(m, texture);
    return m;
}

XMeshSpec MakeSphere(float radius, unsigned rings, unsigned segments, const std::string& texture,
                     bool outside)
{
    XMeshSpec m;
    // Flips the normals, not the positions, when the sphere is seen from within; the corner order
    // is reversed to match below.
    const float inward = outside ? 1.0f : -1.0f;
    for (unsigned i = 0; i <= rings; ++i)
    {
        // Rings go from the top pole (v 0) to the bottom one (v 1), which puts the equator at v
        // 0.5. At a pole the radius is about 0, so its whole row falls on one point and the quads
        // there shrink to triangles.
        const float t = kPi * i / rings, y = std::cos(t), r = std::sin(t);
        for (unsigned j = 0; j <= segments; ++j)
        {
            const float a = 2 * kPi * j / segments, x = r * std::cos(a), z = r * std::sin(a);
            AddVertex(m, radius * x, radius * y, radius * z, inward * x, inward * y, inward * z,
                      float(j) / segments, float(i) / rings);
        }
    }
    const unsigned row = segments + 1;
    for (unsigned i = 0; i < rings; ++i)
        for (unsigned j = 0; j < segments; ++j)
        {
            // Each row holds segments + 1 vertices because of the doubled seam. With 24 segments,
            // ring 1 and segment 2 give a = 27, b = 28, c = 53 and d = 52.
            const unsigned a = i * row + j, b = a + 1, c = a + row + 1, d = a + row;
            AddFace(m, outside ? std::vector<unsigned>{a, b, c, d}
                               : std::vector<unsigned>{d, c, b, a});
        }
    Texture(m, texture);
    return m;
}

namespace
{
// Appends part to m, its faces under material.
void Append(XMeshSpec& m, const XMeshSpec& part, unsigned material, float dx = 0, float dy = 0,
            float dz = 0)
{
    // The part's corner numbers start at 0, so they are shifted by the vertices already in m: a
    // roof added after the 24 vertices of the house's box starts at 24. The offset has to be taken
    // before the positions are added.
    const unsigned first = unsigned(m.positions.size() / 3);
    for (size_t i = 0; i < part.positions.size(); i += 3)
        m.positions.insert(m.positions.end(), {part.positions[i] + dx, part.positions[i + 1] + dy,
                                               part.positions[i + 2] + dz});
    m.normals.insert(m.normals.end(), part.normals.begin(), part.normals.end());
    m.uvs.insert(m.uvs.end(), part.uvs.begin(), part.uvs.end());
    for (const auto& face : part.faces)
    {
        std::vector<unsigned> corners;
        for (unsigned c : face)
            corners.push_back(c + first);
        AddFace(m, corners);
        // Only material counts here; the part's own material list and face materials are dropped.
        m.faceMaterials.push_back(material);
    }
}

// An upright cone (no base) from y0 to the tip at y1.
XMeshSpec MakeCone(float radius, float y0, float y1, unsigned segments)
{
    XMeshSpec m;
    // The normal leans up by the cone's slope and has length 1. For radius 2.2 and height 3.4,
    // slope is 0.647, which gives ny 0.543 and nr 0.840. y1 must be above y0.
    const float slope = radius / (y1 - y0), ny = slope / std::sqrt(1 + slope * slope),
                nr = 1 / std::sqrt(1 + slope * slope);
    for (unsigned j = 0; j <= segments; ++j)
    {
        const float a = 2 * kPi * j / segments, c = std::cos(a), s = std::sin(a);
        // The tip is repeated for each column so that it can carry that column's normal and u. The
        // first two corners of each quad therefore coincide, and it shows as a triangle.
        AddVertex(m, 0, y1, 0, nr * c, ny, nr * s, float(j) / segments, 0);
        AddVertex(m, radius * c, y0, radius * s, nr * c, ny, nr * s, float(j) / segments, 1);
    }
    for (unsigned j = 0; j < segments; ++j)
        AddFace(m, {2 * j, 2 * j + 2, 2 * j + 3, 2 * j + 1});
    return m;
}

// Position in the list is the material number used with Append: the first name is material 0, the
// second material 1.
XMeshSpec Materials(XMeshSpec m, std::initializer_list<const char*> textures)
{
    for (const char* t : textures)
        m.materials.push_back(XMaterialSpec{1, 0, t});
    return m;
}
} // namespace

XMeshSpec MakePine()
{
    XMeshSpec m;
    // The trunk ends at 2.0, inside the lower cone that starts at 1.6, and the upper cone starts
    // at 3.6, below the lower one's tip at 5.0, so the parts overlap without gaps.
    Append(m, MakeCylinder(0.3f, 2.0f, 8, ""), 0);
    Append(m, MakeCone(2.2f, 1.6f, 5.0f, 12), 1);
    Append(m, MakeCone(1.6f, 3.6f, 7.0f, 12), 1);
    return Materials(m, {"bark.png", "needles.png"});
}

XMeshSpec MakeBroadleaf()
{
    XMeshSpec m;
    Append(m, MakeCylinder(0.35f, 3.0f, 8, ""), 0);
    // The crown spans 2.2 to 7.0 in height, so the trunk's top at 3.0 is hidden in it.
    Append(m, MakeSphere(2.4f, 8, 12, ""), 1, 0, 4.6f, 0);
    return Materials(m, {"bark.png", "leaves.png"});
}

XMeshSpec MakeRock(unsigned seed)
{
    XMeshSpec m = MakeSphere(1.2f, 6, 10, "rock.png");
    // Squashed and knobbly: each vertex moved along its normal by a seeded ripple.
    for (size_t i = 0; i < m.positions.size(); i += 3)
    {
        float* p = &m.positions[i];
        // Stays between 0.75 and 1.25 and depends on position alone, so the doubled vertices at
        // the seam and poles move together and the surface stays closed. It must be worked out
        // before p[0] and p[2] change.
        const float bump = 1 + 0.25f * std::sin(p[0] * 3.1f + seed) * std::cos(p[2] * 2.7f - seed);
        p[0] *= bump * 1.3f;
        p[1] = p[1] * bump * 0.7f + 0.3f;
        p[2] *= bump;
    }
    return m;
}

XMeshSpec MakeHouse()
{
    XMeshSpec m;
    // Raised by half its height, so the walls stand on y 0 and end at 4.
    Append(m, MakeBox(6, 4, 5, ""), 0, 0, 2, 0);
    // The gabled roof: two slopes over the long walls and two gable ends, overhanging a little.
    const float w = 3.4f, d = 2.9f, eave = 3.9f, ridge = 6.4f;
    XMeshSpec roof;
    // At right angles to the slope, which goes 2.9 out for 2.5 up: ny is 0.757 and nz 0.653, with
    // the sign of nz set by the side.
    const float ny = d / std::hypot(d, ridge - eave),
                nz = (ridge - eave) / std::hypot(d, ridge - eave);
    for (int side = -1; side <= 1; side += 2)
    {
        const unsigned first = unsigned(roof.positions.size() / 3);
        AddVertex(roof, -w, eave, side * d, 0, ny, side * nz, 0, 1);
        AddVertex(roof, -w, ridge, 0, 0, ny, side * nz, 0, 0);
        AddVertex(roof, w, ridge, 0, 0, ny, side * nz, 1, 0);
        AddVertex(roof, w, eave, side * d, 0, ny, side * nz, 1, 1);
        // The second slope mirrors the first, which turns its winding round, so its corners are
        // listed backwards to keep it facing up. The gables below do the same.
        AddFace(roof, side < 0 ? std::vector<unsigned>{first, first + 1, first + 2, first + 3}
                               : std::vector<unsigned>{first + 3, first + 2, first + 1, first});
    }
    Append(m, roof, 1);
    XMeshSpec gables;
    for (int side = -1; side <= 1; side += 2)
    {
        // Flush with the end walls of the box, whose half width is 3. The gable stays under the
        // roof: at z 2.5 the slope is at 6.4 - 2.5 * 2.5 / 2.9 = 4.24, above the gable's corner at
        // 4.
        const float x = side * 3.0f;
        const unsigned first = unsigned(gables.positions.size() / 3);
        AddVertex(gables, x, 4, -2.5f, float(side), 0, 0, 0, 1);
        AddVertex(gables, x, ridge - 0.3f, 0, float(side), 0, 0, 0.5f, 0);
        AddVertex(gables, x, 4, 2.5f, float(side), 0, 0, 1, 1);
        AddFace(gables, side > 0 ? std::vector<unsigned>{first, first + 1, first + 2}
                                 : std::vector<unsigned>{first + 2, first + 1, first});
    }
    Append(m, gables, 0);
    return Materials(m, {"wall.png", "roof.png"});
}

bool WriteDemoContent(const std::string& dir)
{
    namespace fs = std::filesystem;
    // Taken so that a folder that cannot be made does not throw; the failure shows when the files
    // in it cannot be written.
    std::error_code error;
    fs::create_directories(dir + "/model/demo", error);
    fs::create_directories(dir + "/model/pops/lightball", error);
    struct MeshFile
    {
        const char* path;
        XMeshSpec mesh;
    };
    const MeshFile meshes[] = {
        {"model/demo/cube.x", MakeBox(4, 4, 4, "cube.png")},
        {"model/demo/cylinder.x", MakeCylinder(1.5f, 6, 24, "cylinder.png")},
        {"model/demo/sphere.x", MakeSphere(2, 12, 24, "sphere.png")},
        {"model/demo/skydome.x", MakeSphere(1, 12, 24, "sky.png", false)},
        {"model/pops/lightball/lightball.x", MakeSphere(0.5f, 8, 16, "lightball.png")},
        {"model/demo/pine.x", MakePine()},
        {"model/demo/broadleaf.x", MakeBroadleaf()},
        {"model/demo/rock.x", MakeRock(1)},
        {"model/demo/boulder.x", MakeRock(4)},
        {"model/demo/house.x", MakeHouse()},
    };
    bool ok = true;
    for (const MeshFile& file : meshes)
        if (!WriteText(dir + "/" + file.path, XFileText({XMeshText(file.mesh, "demo")})))
        {
            std::fprintf(stderr, "vorn_modelgen: cannot write %s/%s\n", dir.c_str(), file.path);
            ok = false;
        }
    // Colours that differ in every channel, so a picture shows which mesh a pixel belongs to.
    const Rgb orange{0.95f, 0.45f, 0.1f}, cream{1.0f, 0.9f, 0.7f};
    const Rgb zenith{0.15f, 0.35f, 0.8f}, horizon{0.7f, 0.82f, 0.95f}, ground{0.45f, 0.5f, 0.5f};
    struct TextureFile
    {
        const char* path;
        unsigned size;
        // Some of these functions hold references to the colours above, so they must not outlive
        // this call.
        std::function<Rgb(float, float)> paint;
    };
    const TextureFile textures[] = {
        {"model/demo/cube.png", 64,
         [&](float u, float v) { return (int(u * 4) + int(v * 4)) % 2 ? orange : cream; }},
        {"model/demo/cylinder.png", 64,
         [](float u, float) {
             // Eight stripes, an even number, so the colours still alternate where the texture
             // meets itself at the seam.
             return int(u * 8) % 2 ? Rgb{0.2f, 0.7f, 0.3f} : Rgb{0.85f, 0.95f, 0.4f};
         }},
        {"model/demo/sphere.png", 64,
         [](float, float v) {
             return Mix({0.9f, 0.2f, 0.5f}, {0.4f, 0.1f, 0.7f}, v);
         }},
        // Deep blue overhead, pale at the horizon (the middle row of the dome), grey below.
        {"model/demo/sky.png", 64,
         [&](float, float v)
         {
             // Squaring keeps the blue high up: at v 0.25 only a quarter of the horizon colour is
             // mixed in. Below the horizon the ground colour is reached at v 0.625, and min holds
             // it there.
             return v < 0.5f ? Mix(zenith, horizon, std::pow(v * 2, 2.0f))
                             : Mix(horizon, ground, std::min(1.0f, (v - 0.5f) * 8));
         }},
        // Stone slabs with dark joints.
        {"model/demo/floor.png", 128,
         [](float u, float v)
         {
             const bool joint = std::fmod(u * 4, 1.0f) < 0.06f || std::fmod(v * 4, 1.0f) < 0.06f;
             return joint ? Rgb{0.3f, 0.28f, 0.25f} : Rgb{0.72f, 0.66f, 0.55f};
         }},
        {"model/demo/bark.png", 32,
         [](float u, float) {
             return int(u * 10) % 2 ? Rgb{0.35f, 0.22f, 0.12f} : Rgb{0.45f, 0.3f, 0.16f};
         }},
        {"model/demo/needles.png", 32,
         [](float u, float v) {
             // A ramp that restarts gives slanted streaks; the whole factors 7 and 3 make the
             // pattern meet itself at the edges.
             return Mix({0.08f, 0.32f, 0.14f}, {0.14f, 0.45f, 0.2f},
                        std::fmod(u * 7 + v * 3, 1.0f));
         }},
        {"model/demo/leaves.png", 32,
         [](float u, float v)
         {
             return Mix({0.25f, 0.5f, 0.12f}, {0.42f, 0.65f, 0.2f},
                        0.5f + 0.5f * std::sin(u * 40) * std::sin(v * 30));
         }},
        {"model/demo/rock.png", 32,
         [](float u, float v)
         {
             const float t = 0.5f + 0.5f * std::sin(u * 23 + std::sin(v * 17) * 2);
             return Mix({0.42f, 0.41f, 0.38f}, {0.6f, 0.58f, 0.55f}, t);
         }},
        // Plaster with dark timbers at the corners and the middle.
        {"model/demo/wall.png", 64,
         [](float u, float v)
         {
             const bool timber = u < 0.06f || u > 0.94f || std::fabs(u - 0.5f) < 0.03f || v < 0.05f;
             return timber ? Rgb{0.3f, 0.18f, 0.1f} : Rgb{0.92f, 0.86f, 0.72f};
         }},
        // Rows of red tiles.
        {"model/demo/roof.png", 64,
         [](float u, float v)
         {
             // Odd rows are shifted by half a tile, as on a laid roof: the joint at u 0 in row 0
             // falls at u 0.05 in row 1.
             const float row = std::fmod(v * 8, 1.0f),
                         col = std::fmod(u * 10 + (int(v * 8) % 2) * 0.5f, 1.0f);
             return row < 0.1f || col < 0.06f ? Rgb{0.4f, 0.12f, 0.08f} : Rgb{0.72f, 0.25f, 0.15f};
         }},
        {"model/pops/lightball/lightball.png", 16,
         [](float, float v) {
             return Mix({1, 1, 0.85f}, {1, 0.85f, 0.4f}, v);
         }},
    };
    for (const TextureFile& file : textures)
        if (!WritePng(dir + "/" + file.path, file.size, file.size, file.paint))
        {
            std::fprintf(stderr, "vorn_modelgen: cannot write %s/%s\n", dir.c_str(), file.path);
            ok = false;
        }
    // The walkers: one figure in three clothings, each texture skin, shirt and trousers in rows.
    struct Clothing
    {
        const char* name;
        Rgb shirt, trousers;
    };
    const Clothing clothings[] = {{"red", {0.85f, 0.12f, 0.1f}, {0.2f, 0.22f, 0.45f}},
                                  {"yellow", {0.95f, 0.8f, 0.1f}, {0.3f, 0.2f, 0.12f}},
                                  {"blue", {0.15f, 0.35f, 0.9f}, {0.25f, 0.25f, 0.25f}}};
    const uint8_t text = 0;
    for (const Clothing& c : clothings)
    {
        const std::string name = std::string("model/demo/figure_") + c.name;
        ok = WritePng(
                 dir + "/" + name + ".png", 8, 16,
                 [&](float, float v) {
                     // Of the 16 rows, 0 to 3 are skin, 4 to 9 shirt and 10 to 15 trousers.
                     return v < 0.25f ? Rgb{0.9f, 0.7f, 0.55f} : v < 0.6f ? c.shirt : c.trousers;
                 }) &&
             ok;
        // The figure gets its texture with the path from the content folder, while the static
        // meshes above name theirs by file name alone.
        ok = VornEngine::CVornXSerializer::Write(dir + "/" + name + ".x",
                                                 *MakeDemoFigure(name + ".png"), &text) &&
             ok;
    }
    return ok;
}

} // namespace VornFixtures
