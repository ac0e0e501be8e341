// The start-up texts and record texts from outside: the command line, "config/config.txt" and
// game-record text. None may crash; what a text reads as must survive being written and read
// again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/startup/CommandLine.h"
#include "core/startup/StartupConfig.h"
#include "infocenter/providers/WelmRecord.h"
#include "platform/log/OutputLog.h"

using namespace VornEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (SetLogFileName("/dev/null"), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The command line is C text: it ends at the first NUL.
    const std::string commandLine = text.c_str();
    CCommandLine line;
    line.SetCommandLine(commandLine.c_str());
    for (const auto& pair : CCommandLine::ParsePairs(commandLine))
    {
        if (pair.first.empty() || line.GetParam(pair.first.c_str()) == nullptr)
            std::abort();
    }

    CStartupConfig first;
    first.LoadFromText(text.data(), static_cast<unsigned>(text.size()), "fuzz");
    const std::string written = first.ToText();
    CStartupConfig second;
    second.LoadFromText(written.data(), static_cast<unsigned>(written.size()), "fuzz");
    if (!(first == second) || second.ToText() != written)
        std::abort();

    for (int t = 0; t < static_cast<int>(VornInfoCenter::WelmTable::Count); ++t)
    {
        VornInfoCenter::WelmRecord record(static_cast<VornInfoCenter::WelmTable>(t));
        std::string out;
        if (!record.FromText(text) || !record.ToText(out))
            continue;
        VornInfoCenter::WelmRecord again(record.table);
        std::string outAgain;
        if (!again.FromText(out) || !again.ToText(outAgain) || outAgain != out)
            std::abort();
    }
    return 0;
}
