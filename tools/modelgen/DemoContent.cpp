#include "tools/modelgen/DemoContent.h"

#include "platform/image/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace VornFixtures
{

namespace
{
constexpr float kPi = 3.14159265358979f;

struct Rgb
{
    float r, g, b;
};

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

void AddFace(XMeshSpec& m, std::vector<unsigned> corners)
{
    m.faceNormals.push_back(corners);
    m.faces.push_back(std::move(corners));
}

// One material with the texture on every face.
void Texture(XMeshSpec& m, const std::string& texture)
{
    m.faceMaterials.assign(m.faces.size(), 0);
    m.materials = {XMaterialSpec{1, 0, texture}};
}

bool WritePng(const std::string& path, unsigned width, unsigned height,
              const std::function<Rgb(float, float)>& paint)
{
    VornEngine::Image image;
    image.Allocate(VornEngine::PixelFormat::A8R8G8B8, width, height, 1, 1);
    std::vector<uint8_t>& bytes = image.Level(0, 0);
    auto byte = [](float v) { return uint8_t(std::max(0.0f, std::min(1.0f, v)) * 255 + 0.5f); };
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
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
    const float h[3] = {width / 2, height / 2, depth / 2};
    // Each face: its axis, its sign, and the two axes across it (u, v) chosen so that the
    // corners (-u,-v), (-u,+v), (+u,+v), (+u,-v) wind clockwise seen from outside.
    struct Side
    {
        int axis, u, v;
        float sign;
    };
    const Side sides[6] = {{2, 0, 1, -1}, {2, 1, 0, 1},  {0, 1, 2, -1},
                           {0, 2, 1, 1},  {1, 2, 0, -1}, {1, 0, 2, 1}};
    for (const Side& s : sides)
    {
        const unsigned first = unsigned(m.positions.size() / 3);
        const float corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& c : corner)
        {
            float p[3], n[3] = {0, 0, 0};
            p[s.axis] = s.sign * h[s.axis];
            p[s.u] = c[0] * h[s.u];
            p[s.v] = c[1] * h[s.v];
            n[s.axis] = s.sign;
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
    for (unsigned j = 0; j <= segments; ++j)
    {
        const float a = 2 * kPi * j / segments, c = std::cos(a), s = std::sin(a);
        const float u = float(j) / segments;
        AddVertex(m, radius * c, height, radius * s, c, 0, s, u, 0);
        AddVertex(m, radius * c, 0, radius * s, c, 0, s, u, 1);
    }
    for (unsigned j = 0; j < segments; ++j)
    {
        const unsigned top = 2 * j, bottom = top + 1;
        AddFace(m, {top, top + 2, bottom + 2, bottom});
    }
    // The caps: a centre and a rim each, fanned into triangles.
    for (int cap = 0; cap < 2; ++cap)
    {
        const float y = cap == 0 ? height : 0, ny = cap == 0 ? 1.0f : -1.0f;
        const unsigned centre = unsigned(m.positions.size() / 3);
        AddVertex(m, 0, y, 0, 0, ny, 0, 0.5f, 0.5f);
        for (unsigned j = 0; j < segments; ++j)
        {
            const float a = 2 * kPi * j / segments, c = std::cos(a), s = std::sin(a);
            AddVertex(m, radius * c, y, radius * s, 0, ny, 0, 0.5f + c / 2, 0.5f + s / 2);
        }
        for (unsigned j = 0; j < segments; ++j)
        {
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
    const float inward = outside ? 1.0f : -1.0f;
    for (unsigned i = 0; i <= rings; ++i)
    {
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
            const unsigned a = i * row + j, b = a + 1, c = a + row + 1, d = a + row;
            AddFace(m, outside ? std::vector<unsigned>{a, b, c, d}
                               : std::vector<unsigned>{d, c, b, a});
        }
    Texture(m, texture);
    return m;
}

bool WriteDemoContent(const std::string& dir)
{
    namespace fs = std::filesystem;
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
        std::function<Rgb(float, float)> paint;
    };
    const TextureFile textures[] = {
        {"model/demo/cube.png", 64,
         [&](float u, float v) { return (int(u * 4) + int(v * 4)) % 2 ? orange : cream; }},
        {"model/demo/cylinder.png", 64,
         [](float u, float) {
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
    return ok;
}

} // namespace VornFixtures
