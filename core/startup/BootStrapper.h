#pragma once

#include <string>

namespace VornEngine
{

// The bootstrapper file names the main-loop script that the AI simulator activates every
// half second: <MainGameLoop>(gl)script/gameinterface.lua</MainGameLoop>.
class CBootStrapper
{
public:
    static constexpr const char* DefaultFileName = "config/bootstrapper.xml";
    static constexpr const char* DefaultMainLoopFile = "(gl)script/gameinterface.lua";

    static CBootStrapper& GetInstance();

    // Reads the file through the file layer (null or "" is the default file). False, with
    // the main-loop file unchanged, when the file is missing, does not parse or names no
    // main loop.
    bool LoadFromFile(const char* fileName);
    // Writes an XML declaration and the MainGameLoop element.
    bool SaveToFile(const char* fileName) const;
    void LoadDefault();

    void SetMainLoopFile(const char* fileName);
    const std::string& GetMainLoopFile() const { return m_mainLoopFile; }

private:
    CBootStrapper() = default;
    std::string m_mainLoopFile = DefaultMainLoopFile;
};

} // namespace VornEngine
