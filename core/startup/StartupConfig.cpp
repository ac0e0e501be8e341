/*
 * Loads, checks, prints and saves the start-up settings as lines of key and value in one fixed
 * order. Both load functions end in Read, which walks the keys once, front to back, with one
 * ReadKey or ReadIntKey call per key on a shared read position. When a later key turns up early,
 * the position stays where it is, so the next call looks at the same line. ToText has to print the
 * keys in the order Read asks for them, and SaveToFile writes that text. Two further functions
 * move values between this object and the engine settings.
 */
#include "core/startup/StartupConfig.h"

#include <cmath>
#include <cstdio>
#include <limits>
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
// The index in this table is the number Read passes for each key, so a new key needs its place
// here, in Read and in ToText alike.
constexpr int kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]);

const char* FileNameOrDefault(const char* fileName)
{
    return fileName != nullptr && fileName[0] != '\0' ? fileName : CStartupConfig::DefaultFileName;
}

// The rest of the line at the read position, without its line break.
std::string_view CurrentLine(CVornFile& file)
{
    // The view points into the file's buffer and the read position does not move, so the text must
    // be copied if it is to outlive the file.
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

// A line as the log shows it: bytes outside printable ASCII as \xHH, cut at 200 bytes.
std::string Printable(std::string_view line)
{
    std::string out;
    for (const char c : line.substr(0, 200))
    {
        // Made unsigned first, since a negative char would give a negative digit index. Byte 0xE4
        // splits into 14 and 4 and is written \xE4.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F)
        {
            out += c;
            continue;
        }
        static const char digits[] = "0123456789ABCDEF";
        out += "\\x";
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

// Reads key i into value. Lines before it that are not a later key are logged and skipped;
// a later key means key i is missing and stays at its default. `readLine` gets the line a
// value was read from.
template <typename T>
void ReadKey(CVornFile& file, const char* fileName, int i, T& value,
             std::string* readLine = nullptr)
{
    for (;;)
    {
        file.SkipComment();
        if (file.isEof() || file.getPos() >= file.getSize())
            return;
        // Position and line are taken before the read, because GetNextAttribute may move on. The
        // start position later tells a value that failed after the position moved from a line that
        // was not consumed.
        const unsigned start = file.getPos();
        const std::string line = Printable(CurrentLine(file));
        // Reads into a copy, so a failed conversion cannot disturb the current value.
        T read = value;
        if (file.GetNextAttribute(kKeys[i], read))
        {
            value = read;
            if (readLine != nullptr)
                *readLine = line;
            return;
        }
        if (file.getPos() != start)
        {
            OutputLog("warning: bad value of %s in %s: %s\r\n", kKeys[i], fileName, line.c_str());
            return;
        }
        const int found = KeyIndex(LineKey(line));
        // The line is left unread for a later call. With i at 1 and a ScreenHeight line, found is
        // 2: the width keeps its value and the call for key 2 reads this line.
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
        // The ignored line must be consumed, or the loop would meet it again for ever.
        file.SkipCurrentLine();
    }
}

// Reads integer key i, which keeps `fallback` (with a warning naming the line) when the value
// is not a whole number from `low` to `high`.
void ReadIntKey(CVornFile& file, const char* fileName, int i, int& value, int low, int high,
                int fallback)
{
    // Reading as double lets 800.5 or a number too large for int be seen and refused instead of
    // being cut. A double holds each int exactly, so the limits compare exactly.
    double read = value;
    std::string line;
    ReadKey(file, fileName, i, read, &line);
    // ReadKey fills the line just on success, so an empty one means that no value was read and the
    // current one stands.
    if (line.empty())
        return;
    // The finite and range tests come before the cast, which is undefined for values an int cannot
    // hold. A width of 1280 passes; 800.5 differs from its floor 800, and 63 is below 64, so both
    // end at the fallback.
    if (std::isfinite(read) && read == std::floor(read) && read >= low && read <= high)
    {
        value = static_cast<int>(read);
        return;
    }
    OutputLog("warning: %s in %s must be a whole number from %d to %d; %d is kept: %s\r\n",
              kKeys[i], fileName, low, high, fallback, line.c_str());
    value = fallback;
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
    // The calls must follow the table order. If a file holds language first and ScreenWidth
    // second, the calls for keys 0 to 7 return at the language line, key 8 reads it, and the width
    // line falls to the loop at the end as unknown.
    ReadKey(file, fileName, 0, startFullscreen);
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr int kIntMax = std::numeric_limits<int>::max();
    // A fresh object supplies the fallbacks, so a refused number returns to the initial value even
    // when this object held another one before.
    const CStartupConfig defaults;
    ReadIntKey(file, fileName, 1, screenWidth, kMinScreenSize, kMaxScreenSize,
               defaults.screenWidth);
    ReadIntKey(file, fileName, 2, screenHeight, kMinScreenSize, kMaxScreenSize,
               defaults.screenHeight);
    ReadIntKey(file, fileName, 3, multiSampleType, 0, 16, defaults.multiSampleType);
    ReadIntKey(file, fileName, 4, multiSampleQuality, 0, kIntMax, defaults.multiSampleQuality);
    ReadKey(file, fileName, 5, scriptEditor);
    ReadIntKey(file, fileName, 6, gameEffectSet, kIntMin, kIntMax, defaults.gameEffectSet);
    ReadKey(file, fileName, 7, inverseMouse);
    ReadKey(file, fileName, 8, language);
    for (;;)
    {
        file.SkipComment();
        if (file.isEof() || file.getPos() >= file.getSize())
            break;
        const std::string line = Printable(CurrentLine(file));
        OutputLog("warning: unknown line in %s is ignored: %s\r\n", fileName, line.c_str());
        file.SkipCurrentLine();
    }
}

bool CStartupConfig::operator==(const CStartupConfig& o) const
{
    // Compares all nine fields; a new setting has to be added here too.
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
    // A line break inside the text would otherwise start a new line, which Read would take for an
    // unknown line or another key.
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
    // The temporary file sits beside the target, so the rename stays within one directory.
    const std::string temporary = target + ".tmp";
    CVornFile file;
    bool written = file.CreateNewFile(temporary.c_str(), true) &&
                   file.WriteString(text) == static_cast<int>(text.size());
    // Closed before the rename and the remove, which Windows normally refuses for an open file.
    file.close();
    // After a failed write the rename is not attempted; either failure removes the temporary file.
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
    // The window, multisampling and gameEffectSet values are not passed on and stay in this
    // object.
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
