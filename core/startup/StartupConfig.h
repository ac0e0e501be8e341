#pragma once

#include <string>

namespace VornEngine
{

class CVornFile;
class VornEngineSettings;

// "config/config.txt": the start-up settings read before the window exists and written on
// request. Its keys must appear in a fixed order; a missing key keeps its default.
class CStartupConfig
{
public:
    static constexpr const char* DefaultFileName = "config/config.txt";
    // Window sizes outside this range keep the default (with a warning).
    static constexpr int kMinScreenSize = 64;
    static constexpr int kMaxScreenSize = 16384;

    bool startFullscreen = false;
    int screenWidth = 400;
    int screenHeight = 300;
    int multiSampleType = 0;
    int multiSampleQuality = 0;
    std::string scriptEditor = "editor\\notepad.exe";
    int gameEffectSet = 0;
    bool inverseMouse = false;
    std::string language = "zhCN";

    // Reads the keys in their order through the file layer (disk or archives). Lines that are
    // not the next key (unknown names, keys out of order or repeated, values that do not
    // convert) are logged and skipped; numbers out of their range keep the default, with a
    // warning. Logged lines show bytes outside printable ASCII as \xHH. False when the file cannot
    // be opened; the values read so far, and the defaults for the rest, stand in every case. Null
    // or "" is the default.
    bool LoadFromFile(const char* fileName = nullptr);
    // The same for text already in memory; the source name is what the log lines give.
    void LoadFromText(const char* text, unsigned size, const char* sourceName);

    // Writes every key in its order, with its comment lines, into a temporary file that then
    // replaces the old one, so a failed write leaves the old file as it was. Logs the result.
    bool SaveToFile(const char* fileName = nullptr) const;
    // The text SaveToFile writes.
    std::string ToText() const;

    // The script editor, mouse inversion and locale go to the engine settings.
    void ApplyToSettings(VornEngineSettings& settings) const;

    // What "WriteConfigFile" saves: the window mode, size and multisampling in use, the engine
    // settings and the current game effect set.
    static CStartupConfig FromEngineState(bool windowed, int width, int height, int multiSampleType,
                                          int multiSampleQuality,
                                          const VornEngineSettings& settings);

    bool operator==(const CStartupConfig& other) const;

private:
    void Read(CVornFile& file, const char* sourceName);
};

} // namespace VornEngine
