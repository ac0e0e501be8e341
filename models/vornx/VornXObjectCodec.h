#pragma once

// The body objects of a VornX file, one reader and one writer each. A reader decodes an
// object's data into the model and returns false (the object is skipped) when its records or
// arrays do not fit; a writer returns false when the model has nothing to write, else the
// object's data with its arrays appended to the raw data.

#include "models/vornx/VornXFileReader.h"
#include "models/vornx/VornXModel.h"
#include "models/vornx/VornXRawData.h"

#include <vector>

namespace VornEngine
{
namespace VornXCodec
{

using Bytes = std::vector<uint8_t>;

struct ObjectData
{
    const uint8_t* data;
    size_t size;
    const CVornXFileReader& file;
};

// Geometry and tables (VornXSerializer.cpp).
bool ReadVertices(CVornXModel& model, const ObjectData& object);
bool ReadIndices(CVornXModel& model, const ObjectData& object);
bool ReadTextures(CVornXModel& model, const ObjectData& object);
bool ReadAttachments(CVornXModel& model, const ObjectData& object);
bool ReadGeosets(CVornXModel& model, const ObjectData& object);
bool ReadRenderPasses(CVornXModel& model, const ObjectData& object);
bool ReadAnimations(CVornXModel& model, const ObjectData& object);
bool WriteGlobalSequences(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteViews(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteTextures(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteAttachments(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteVertices(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteIndices(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteGeosets(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteRenderPasses(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteAnimations(const CVornXModel& model, CVornXRawData& raw, Bytes& out);

// Objects that carry keyframe tracks (VornXAnimatedObjects.cpp).
bool ReadBones(CVornXModel& model, const ObjectData& object);
bool ReadTexAnims(CVornXModel& model, const ObjectData& object);
bool ReadColors(CVornXModel& model, const ObjectData& object);
bool ReadTransparency(CVornXModel& model, const ObjectData& object);
bool ReadCameras(CVornXModel& model, const ObjectData& object);
bool ReadLights(CVornXModel& model, const ObjectData& object);
bool ReadParticleEmitters(CVornXModel& model, const ObjectData& object);
bool ReadRibbonEmitters(CVornXModel& model, const ObjectData& object);
bool WriteBones(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteTexAnims(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteColors(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteTransparency(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteCameras(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteLights(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteParticleEmitters(const CVornXModel& model, CVornXRawData& raw, Bytes& out);
bool WriteRibbonEmitters(const CVornXModel& model, CVornXRawData& raw, Bytes& out);

} // namespace VornXCodec
} // namespace VornEngine
