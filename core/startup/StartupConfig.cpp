#include "core/startup/StartupConfig.h"

#include <cstdio>
#include <string_view>

#include "core/files/CVornFile.h"
#include "core/settings/EngineStatics.h"
#include "core/settings/VornEngineSettings.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
// The keys in the order the file holds them.
constexpr const char* kKeys[] = {"StartFullscreen", "ScreenWidth",        "ScreenHeight",
                                 "MultiSampleType", "MultiSampleQuality", "ScriptEditor",
                                 "GameEffectSet",   "InverseMouse",       "language"};
constexpr int kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

const char* FileNameOrDefault(const char* fileName)
{
    return fileName != nullptr && fileName[0] != '\0' ? fileName : CStartupConfig::DefaultFileName;
}

// The rest of the line at the read position, without its line break.
std::string_view CurrentLine(CVornFile& file)
{
    const char* begin = file.getPointer();
    const char* end = file.getBuffer() + file.getSize();
    const char* p = begin;
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return std::string_view(begin, static_cast<size_t>(p - begin));
}

// The name a line starts with: everything before the first blank or '='.
std::string_view LineKey(std::string_view line)
{
    size_t n = 0;
    while (n < line.size() && line[n] != ' ' && line[n] != '=' && line[n] != '\t')
        ++n;
    return line.substr(0, n);
}

int KeyIndex(std::string_view name)
{
    for (int i = 0; i < kKeyCount; ++i)
    {
        if (name == kKeys[i])
            return i;
    }
    return -1;
}

// Reads key i into value. Lines before it that are not a later key are logged and skipped;
// a later key means key i is missing and stays at its default.
template <typename T> void ReadKey(CVornFile& file, const char* fileName, int i, T& value)
{
    for (;;)
    {
        file.SkipComment();
        if (file.isEof() || file.getPos() >= file.getSize())
            return;
        const unsigned start = file.getPos();
        const std::string line(CurrentLine(file).substr(0, 200));
        T read = value;
        if (file.GetNextAttribute(kKeys[i], read))
        {
            value = read;
            return;
        }
        if (file.getPos() != start)
        {
            OutputLog("warning: bad value of %s in %s: %s\r\n", kKeys[i], fileName, line.c_str());
            return;
        }
        const int found = KeyIndex(LineKey(line));
        if (found > i)
            return;
        if (found == i)
        {
            OutputLog("warning: bad value of %s in %s: %s\r\n", kKeys[i], fileName, line.c_str());
            file.SkipCurrentLine();
            return;
        }
        if (found >= 0)
            OutputLog("warning: %s is out of order in %s and is ignored\r\n", kKeys[found],
                      fileName);
        else
            OutputLog("warning: unknown line in %s is ignored: %s\r\n", fileName, line.c_str());
        file.SkipCurrentLine();
    }
}

// Text values are written up to their first line break, so that every key keeps one line.
std::string OneLine(const std::string& text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}
} // namespace

bool CStartupConfig::LoadFromFile(const char* fileName)
{
    fileName = FileNameOrDefault(fileName);
    CVornFile file;
    if (!file.OpenFile(fileName))
        return false;
    Read(file, fileName);
    return true;
}

void CStartupConfig::LoadFromText(const char* text, unsigned size, const char* sourceName)
{
    CVornFile file(const_cast<char*>(text), static_cast<int>(size));
    Read(file, sourceName != nullptr ? sourceName : "");
}

void CStartupConfig::Read(CVornFile& file, const char* fileName)
{
    ReadKey(file, fileName, 0, startFullscreen);
    ReadKey(file, fileName, 1, screenWidth);
    ReadKey(file, fileName, 2, screenHeight);
    ReadKey(file, fileName, 3, multiSampleType);
    ReadKey(file, fileName, 4, multiSampleQuality);
    ReadKey(file, fileName, 5, scriptEditor);
    ReadKey(file, fileName, 6, gameEffectSet);
    ReadKey(file, fileName, 7, inverseMouse);
    ReadKey(file, fileName, 8, language);
    for (;;)
    {
        file.SkipComment();
        if (file.isEof() || file.getPos() >= file.getSize())
            break;
        const std::string line(CurrentLine(file).substr(0, 200));
        OutputLog("warning: unknown line in %s is ignored: %s\r\n", fileName, line.c_str());
        file.SkipCurrentLine();
    }
}

bool CStartupConfig::operator==(const CStartupConfig& o) const
{
    return startFullscreen == o.startFullscreen && screenWidth == o.screenWidth &&
           screenHeight == o.screenHeight && multiSampleType == o.multiSampleType &&
           multiSampleQuality == o.multiSampleQuality && scriptEditor == o.scriptEditor &&
           gameEffectSet == o.gameEffectSet && inverseMouse == o.inverseMouse &&
           language == o.language;
}

std::string CStartupConfig::ToText() const
{
    std::string text;
    text += "-- VornEngine startup settings. Setting fields must appear in the given order.\r\n";
    text += "-- Auto generated by ";
    text += CEngineStatics::GetVersionText();
    text += "\r\n";
    text += "StartFullscreen = ";
    text += startFullscreen ? "true" : "false";
    text += "\r\nScreenWidth = " + std::to_string(screenWidth);
    text += "\r\nScreenHeight = " + std::to_string(screenHeight);
    text += "\r\nMultiSampleType = " + std::to_string(multiSampleType);
    text += "\r\nMultiSampleQuality = " + std::to_string(multiSampleQuality);
    text += "\r\n-- the default script editor is editor\\notepad.exe\r\n";
    text += "ScriptEditor = " + OneLine(scriptEditor) + "\r\n";
    text += "-- initial game effect set, 0 is recommended. possible value is [1024, 0,1,2,-1,-2]. "
            "1024 means FF, otherwise the larger the better.\r\n";
    text += "GameEffectSet = " + std::to_string(gameEffectSet) + "\r\n";
    text += "InverseMouse = ";
    text += inverseMouse ? "true" : "false";
    text += "\r\n-- possible values are enUS or zhCN\r\n";
    text += "language = " + OneLine(language) + "\r\n";
    return text;
}

bool CStartupConfig::SaveToFile(const char* fileName) const
{
    fileName = FileNameOrDefault(fileName);
    const std::string text = ToText();

    const std::string target = CVornFile::ToCanonicalFilePath(fileName, false);
    const std::string temporary = target + ".tmp";
    CVornFile file;
    bool written = file.CreateNewFile(temporary.c_str(), true) &&
                   file.WriteString(text) == static_cast<int>(text.size());
    file.close();
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        OutputLog("failed creating file %s\r\n", fileName);
        return false;
    }
    OutputLog("VornEngine config file is saved to %s\r\n", fileName);
    return true;
}

void CStartupConfig::ApplyToSettings(VornEngineSettings& settings) const
{
    settings.SetScriptEditor(scriptEditor.c_str());
    settings.SetMouseInverse(inverseMouse);
    settings.SetLocale(language.c_str());
}

CStartupConfig CStartupConfig::FromEngineState(bool windowed, int width, int height,
                                               int multiSampleType, int multiSampleQuality,
                                               const VornEngineSettings& settings)
{
    CStartupConfig config;
    config.startFullscreen = !windowed;
    config.screenWidth = width;
    config.screenHeight = height;
    config.multiSampleType = multiSampleType;
    config.multiSampleQuality = multiSampleQuality;
    config.scriptEditor = settings.GetScriptEditor();
    config.gameEffectSet = settings.GetGameEffectSet();
    config.inverseMouse = settings.GetMouseInverse();
    config.language = settings.GetLocale();
    return config;
}

} // namespace VornEngine
