// Saving the configuration store as a script of Config calls, and loading it by running one.
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "infocenter/config/ConfigGuard.h"
#include "infocenter/config/ConfigText.h"
#include "infocenter/config/ICConfigManager.h"
#include "infocenter/config/IConfigScriptRunner.h"
#include "platform/log/OutputLog.h"
#include "platform/text/LuaStringText.h"

namespace VornInfoCenter
{
namespace
{
bool WriteWholeFile(const std::string& path, const std::string& text)
{
    std::FILE* file = VornEngine::DiskFiles::OpenConfinedStream(path, false, "config save");
    if (file == nullptr)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

void AppendCall(std::string& out, const char* call, const std::string& name,
                const std::string& value)
{
    out += "Config.";
    out += call;
    out += "(\"";
    out += VornEngine::EscapeLuaString(name);
    out += "\",";
    out += value;
    out += ");\n";
}
} // namespace

std::string CICConfigManager::SaveText() const
{
    std::string out;
    for (const auto& [name, items] : m_items)
    {
        for (size_t i = 0; i < items.size(); ++i)
        {
            const CICConfigItem& item = items[i];
            const bool first = i == 0;
            switch (item.GetType())
            {
            case CICConfigItem::kInt:
                AppendCall(out, first ? "SetIntValue" : "AppendIntValue", name,
                           std::to_string(item.GetInt()));
                break;
            case CICConfigItem::kDouble:
                AppendCall(out, first ? "SetDoubleValue" : "AppendDoubleValue", name,
                           FormatConfigRealScript(item.GetDouble()));
                break;
            default:
                AppendCall(out, first ? "SetTextValue" : "AppendTextValue", name,
                           "\"" + VornEngine::EscapeLuaString(item.GetText()) + "\"");
                break;
            }
        }
    }
    return out;
}

HRESULT CICConfigManager::SaveToFile(const char* path, bool overwrite)
{
    CONFIG_GUARD();
    const std::string target = path != nullptr ? path : kDefaultFile;
    if (!VornEngine::DiskFiles::IsWritePathAllowed(target, "config save"))
        return E_FAIL;
    std::error_code error;
    if (!overwrite && std::filesystem::exists(target, error))
        return E_FAIL;
    // A crash or a full disk while writing leaves the old file whole.
    const std::string temporary = target + ".tmp";
    if (!WriteWholeFile(temporary, SaveText()))
    {
        std::remove(temporary.c_str());
        return E_FAIL;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CICConfigManager::LoadFromFile(const char* path, bool overwrite)
{
    CONFIG_GUARD();
    const std::string source = path != nullptr ? path : kDefaultFile;
    struct OverwriteScope
    {
        bool& flag;
        ~OverwriteScope() { flag = true; }
    } scope{m_overwrite};
    m_overwrite = overwrite;
    if (VornEngine::CVornFile::DoesFileExist(source.c_str(), true))
        m_runner->RunConfigScript(source.c_str());
    else
        VornEngine::OutputLog("CICConfigManager failed loading %s\r\n", source.c_str());
    return S_OK;
}

} // namespace VornInfoCenter
