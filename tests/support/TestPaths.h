#pragma once

#include <string>

namespace VornTest
{

// The repository's source folder, for fixtures kept under tests/.
std::string SourcePath(const std::string& relative);

// The folder this test process runs in; it starts empty and is the working directory.
const std::string& WorkDir();

// Reads or writes a whole file (binary).
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

} // namespace VornTest
