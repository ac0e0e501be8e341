#pragma once

namespace VornEngine
{

class CVornXModel;

// The check every model reader runs before a model is used, so that evaluation and drawing
// can trust its indices. Faults are logged and mended, never fatal:
// - a bone parent outside the bones, or one that closes a cycle, becomes -1;
// - a track range outside its keys is cut to them; a track without keys gets one default
//   key, its times and tangents are made to match its keys, and it reads the model's global
//   sequences;
// - a render pass whose index range leaves the indices, or whose indices leave the vertices,
//   is dropped; pass texture, colour, opacity, texture animation and geoset indices outside
//   their arrays become -1; the passes are sorted stably by order, blend mode and p;
// - attachment lookups naming no attachment, and light and emitter bones and textures
//   outside their arrays, become -1;
// - the object counts and the geoset visibility are set from the arrays.
// Vertices that name a missing bone are only counted (drawing gives them the identity).
void CheckModel(CVornXModel& model);

} // namespace VornEngine
