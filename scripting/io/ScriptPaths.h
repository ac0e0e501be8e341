#pragma once

#include <string>

namespace VornScripting
{

// The canonical form of a script's path for writing: '\' becomes '/', "." parts go, ".."
// removes the part before it. False (out untouched) when the path is empty or absolute, holds
// ':' or would leave the working directory.
bool CanonicalWritePath(const char* path, std::string& out);

// CanonicalWritePath, logging a refusal as
// "security alert: some one is telling the engine to <action> <path> which is not allowed";
// then the file layer's check of links that lead out (DiskFiles::IsWritePathAllowed).
bool CheckWritePath(const char* path, const char* action, std::string& out);

// Reading only refuses ':' (drive letters, resources and streams), with the same log line.
bool CheckReadPath(const char* path, const char* action);

} // namespace VornScripting
