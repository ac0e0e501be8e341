#pragma once

// The demo scene's meshes and textures, written into the demo content folder at build time:
// a box, a cylinder, a sphere, a sky dome, the light ball the engine shows for lights and the
// demo world's trees, rocks and houses, each a text .X static mesh with PNG textures beside it.

#include "tools/modelgen/StaticMeshFixtures.h"

#include <string>

namespace VornFixtures
{

// Axis-aligned box centred on the origin; faces seen from outside, one texture over each face.
XMeshSpec MakeBox(float width, float height, float depth, const std::string& texture);
// Upright cylinder standing on the origin, its side wrapped once by the texture.
XMeshSpec MakeCylinder(float radius, float height, unsigned segments, const std::string& texture);
// Sphere centred on the origin; outside false winds it to be seen from within (a sky).
XMeshSpec MakeSphere(float radius, unsigned rings, unsigned segments, const std::string& texture,
                     bool outside = true);

// The demo world's props, each with its textures as materials: a pine, a broadleaf tree, a
// knobbly rock (seed varies its shape) and a timbered house with a red gabled roof.
XMeshSpec MakePine();
XMeshSpec MakeBroadleaf();
XMeshSpec MakeRock(unsigned seed);
XMeshSpec MakeHouse();

// Writes every demo mesh and texture under dir; false (with a message on stderr) on a failure.
bool WriteDemoContent(const std::string& dir);

} // namespace VornFixtures
