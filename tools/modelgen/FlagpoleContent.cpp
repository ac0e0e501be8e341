/*
 * Builds a waving flag as a VornX model and writes it beside a pole mesh and three pictures.
 * MakeFlag lays two cloth strips on a chain of two bones that swing with one period but different
 * reach and lag. WriteFlagpoleContent serialises that model and writes the text mesh whose XRef
 * record names it, so the path model/demo/flag.x has to match in both places.
 */
#include "tools/modelgen/FlagpoleContent.h"

#include "models/vornx/VornXSerializer.h"
#include "tools/modelgen/CharacterFixtures.h"
#include "tools/modelgen/DemoContent.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace VornFixtures
{
namespace
{

constexpr float kPi = 3.14159265f;
constexpr float kFlagWidth = 3.0f, kFlagHeight = 2.0f;
constexpr PictureColour kFlagColour = {20, 210, 250}; // a strong yellow
constexpr PictureColour kPoleColour = {210, 210, 215};
constexpr PictureColour kRibbonColour = {40, 40, 230};

Quaternion TurnY(float degrees)
{
    return Quaternion::RotationAxis(Vector3(0, 1, 0), degrees * kPi / 180);
}

// One strip of the flag between x0 and x1 (hanging below y = 0), on one bone, seen from both
// sides.
void AddStrip(VornXModelBuilder& b, float x0, float x1, uint8_t bone, int32_t texture,
              uint16_t geoset)
{
    std::vector<ModelVertex> v(4);
    const float corners[4][2] = {{x0, 0}, {x1, 0}, {x1, -kFlagHeight}, {x0, -kFlagHeight}};
    for (int i = 0; i < 4; ++i)
    {
        v[size_t(i)].pos = Vector3(corners[i][0], corners[i][1], 0);
        v[size_t(i)].normal = Vector3(0, 0, -1);
        v[size_t(i)].weights[0] = 255;
        v[size_t(i)].bones[0] = bone;
        // Texture u is measured over the whole flag, not the strip: the inner strip runs from 0 to
        // 0.5 and the outer from 0.5 to 1, so the picture continues across the seam.
        v[size_t(i)].texcoords[0] = corners[i][0] / kFlagWidth;
        v[size_t(i)].texcoords[1] = -corners[i][1] / kFlagHeight;
    }
    // The second pair of triangles repeats the first with reversed winding, which keeps the back
    // visible when back faces are culled.
    b.AddGeoset(geoset, v, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}, texture);
}

// A swing about the pole's axis over the period, peaking at degrees, lagging by phase (0 to 1).
void Swing(KeyframeTrack<Quaternion>& track, float degrees, float phase)
{
    std::vector<int32_t> times;
    std::vector<Quaternion> keys;
    const int steps = 8;
    for (int i = 0; i <= steps; ++i)
    {
        times.push_back(int32_t(kFlagWavePeriod * i / steps));
        // Keys 0 and 8 are a full turn of the sine apart and hold the same angle, so the loop
        // closes without a jump. With 15 degrees and phase 0, key 2 (250 ms) is 15 and key 6 (750
        // ms) is -15.
        keys.push_back(TurnY(degrees * std::sin(2 * kPi * (float(i) / steps - phase))));
    }
    SetKeys(track, KEYFRAME_LINEAR, times, keys, {{0, uint32_t(steps)}});
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

} // namespace

std::unique_ptr<CVornXModel> MakeFlag()
{
    VornXModelBuilder b(0xD); // skinned, bones, a ribbon
    // The cloth is flat at rest but swings about y, so z needs room on both sides.
    b.Extent(Vector3(0, -kFlagHeight, -kFlagWidth), Vector3(kFlagWidth, 0, kFlagWidth));
    b.AddAnimation(0, 0, kFlagWavePeriod);
    const float middle = kFlagWidth / 2;
    const int32_t hoist = b.AddBone(-1, Vector3(0, 0, 0));
    // The pivot lies on the seam at x = 1.5; turning this bone about y leaves the seam's vertices
    // in place and the strips joined.
    const int32_t fly = b.AddBone(hoist, Vector3(middle, 0, 0));
    Swing(b.Bone(hoist).rotation, 15, 0);
    Swing(b.Bone(fly).rotation, 35, 0.2f);
    const int32_t cloth = b.AddTexture("model/demo/flag.png");
    AddStrip(b, 0, middle, uint8_t(hoist), cloth, 0);
    AddStrip(b, middle, kFlagWidth, uint8_t(fly), cloth, 1);

    RibbonEmitter& streamer = b.AddRibbon();
    streamer.parentBone = fly;
    streamer.texture = b.AddTexture("model/demo/ribbon.png");
    streamer.pos = Vector3(kFlagWidth, -kFlagHeight / 2, 0);
    streamer.numsegs = 16;
    streamer.seglen = 0.1f;
    streamer.length = streamer.numsegs * streamer.seglen;
    SetConstant(streamer.color, Vector3(1, 1, 1));
    SetConstant(streamer.opacity, 1.0f);
    SetConstant(streamer.above, 0.1f);
    SetConstant(streamer.below, 0.1f);
    return b.Build();
}

bool WriteFlagpoleContent(const std::string& dir)
{
    const std::string folder = dir + "/model/demo/";
    std::error_code error;
    // The error_code overload does not throw; a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(folder, error);
    const uint8_t text = 0;
    const std::string pole =
        XFileText({XMeshText(MakeCylinder(0.2f, kFlagpoleHeight, 12, "flagpole.png"), "demo"),
                   XRefSectionText({{"model/demo/flag.x", 0}}, 0, kFlagpoleHeight - 0.1f, 0)});
    // The chain stops at the first failure, leaving the files already written in place.
    const bool ok = WriteText(folder + "flagpole.x", pole) &&
                    CVornXSerializer::Write(folder + "flag.x", *MakeFlag(), &text) &&
                    WritePicture(folder + "flagpole.png", 16, 16, kPoleColour, false) &&
                    WritePicture(folder + "flag.png", 32, 32, kFlagColour, false) &&
                    WritePicture(folder + "ribbon.png", 16, 16, kRibbonColour, false);
    if (!ok)
        std::fprintf(stderr, "vorn_modelgen: cannot write the flagpole under %s\n", folder.c_str());
    return ok;
}

} // namespace VornFixtures
