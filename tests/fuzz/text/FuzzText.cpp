// Text that comes from scripts and files: numbers, colour integers, command lines, character
// names and script lines. Every parser must stay inside the text and never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/editor/EditorHelper.h"
#include "platform/math/Color.h"
#include "platform/process/Process.h"
#include "platform/text/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* p = text.c_str();

    double d = 0;
    const char* end = nullptr;
    if (VornEngine::ParseDouble(p, d, &end) && (end < p || end > p + text.size()))
        __builtin_trap();
    float f = 0;
    VornEngine::ParseFloat(p, f);
    int i = 0;
    VornEngine::ParseInt(p, i);
    int64_t l = 0;
    VornEngine::ParseInt64(p, l);
    int values[4];
    if (VornEngine::ParseColorInts(p, values, 4) > 4)
        __builtin_trap();

    VornEngine::SplitCommandLine(text);
    if (VornEngine::CEditorHelper::MakeCharacterIdentifier(p).size() > 2 * 259)
        __builtin_trap();
    std::string out;
    VornEngine::CEditorHelper::SearchFileNameInScript(out, p, size % 2 == 0);
    return 0;
}
