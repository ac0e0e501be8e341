#pragma once

// Models and file helpers shared by the BVH export tests.

#include "models/bvh/BvhExporter.h"
#include "models/vornx/VornXModel.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <memory>
#include <string>
#include <vector>

namespace VornTest
{

// One bone at the origin whose translation runs x = t / 1000 m (t in ms, 0 to 100 s), with
// one animation per span.
std::unique_ptr<VornEngine::CVornXModel>
MakeClockModel(const std::vector<std::pair<uint32_t, uint32_t>>& spans);

// The lines of a text with "\r\n" line ends.
std::vector<std::string> Lines(const std::string& text);
// The number of channels the hierarchy declares, and of values on each motion line.
int DeclaredChannels(const std::string& bvh);
std::vector<int> MotionValueCounts(const std::string& bvh);

} // namespace VornTest
