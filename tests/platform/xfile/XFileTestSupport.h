#pragma once

#include "platform/xfile/XFile.h"

#include <memory>
#include <string>

namespace VornTest
{

// A file object with the standard templates and the engine's VornX templates.
std::unique_ptr<VornEngine::CXFile> MakeEngineXFile();

std::unique_ptr<VornEngine::CXFileEnumObject> ReadX(const VornEngine::CXFile& xfile,
                                                    const std::string& bytes);

// Writes every template and object of an enumerated file again in the given encoding.
std::string WriteX(const VornEngine::CXFile& xfile, const VornEngine::CXFileEnumObject& source,
                   uint32_t format);

// Empty when both trees hold the same templates ids, names, ids, data and children; else the
// first difference.
std::string CompareX(const VornEngine::CXFileEnumObject& a, const VornEngine::CXFileEnumObject& b);

// The log so far.
std::string ReadLog();

} // namespace VornTest
