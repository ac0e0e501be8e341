#pragma once

#include "platform/xfile/XFile.h"

#include <cstddef>

namespace VornEngine
{

// The one .X file object of the process, which every model loader reads through. The asset
// manager creates it at start-up with the engine's own templates (the text of the resource
// ":IDR_VORNXTEMPLATE") and releases it at clean-up.

// Creates the object and registers the standard templates, then the engine's. A failure
// logs, releases the object and returns false. Calling it again while the object exists does
// nothing and returns true.
bool CreateXFileObject(const void* engineTemplates, size_t size);

// The same with the engine's own templates from the embedded resource ":IDR_VORNXTEMPLATE";
// without that resource: "error loading .X" and false.
bool CreateEngineXFileObject();

// Null before creation, after a failed creation and after release.
CXFile* GetXFileObject();

void ReleaseXFileObject();

} // namespace VornEngine
