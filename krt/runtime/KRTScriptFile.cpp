#include "krt/runtime/KRTScriptFile.h"

#include <fstream>
#include <iterator>

namespace VornEngine
{

bool ReadKRTScriptFile(const std::string& path, std::string& text)
{
    // Until the virtual file system lands, scripts come from disk relative to the
    // working directory.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace VornEngine
