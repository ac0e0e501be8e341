#pragma once

// Starts the engine executable as a child process in a folder, offscreen and with the dummy
// audio driver unless the environment chooses others; waits for it; reads what it wrote.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace VornBench
{

// The child's process id (the child exits with 126 or 127 when it cannot start the engine).
inline pid_t StartEngineProcess(const char* engine, const std::filesystem::path& folder,
                                std::initializer_list<const char*> arguments)
{
    std::vector<char*> argv{const_cast<char*>(engine)};
    for (const char* a : arguments)
        argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execv(engine, argv.data());
        _exit(127);
    }
    return child;
}

// Waits for the child to end; past the limit it is killed and false returned.
inline bool WaitEngineProcess(pid_t child, double seconds)
{
    int status = 0;
    for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited)
    {
        if (waited > seconds * 10)
        {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The whole of a file ("" when it cannot be read).
inline std::string ReadTextFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes text to a file, making its folder.
inline void WriteTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Lays out a run folder: the content at `content` copied in, the window size and the bench's
// main-loop script; false when the copy fails or `marker` (a path in the content) is missing.
inline bool PrepareBenchContent(const std::filesystem::path& folder, const char* content,
                                const char* marker, int width, int height,
                                const std::string& script)
{
    namespace fs = std::filesystem;
    fs::remove_all(folder);
    std::error_code error;
    fs::copy(content, folder, fs::copy_options::recursive, error);
    if (error || !fs::exists(folder / marker))
        return false;
    fs::remove(folder / "log.txt");
    WriteTextFile(folder / "config/bootstrapper.xml",
                  "<?xml version=\"1.0\" ?>\n<MainGameLoop>(gl)script/bench.lua</MainGameLoop>\n");
    WriteTextFile(folder / "config/config.txt",
                  "StartFullscreen = false\nScreenWidth = " + std::to_string(width) +
                      "\nScreenHeight = " + std::to_string(height) + "\n");
    WriteTextFile(folder / "script/bench.lua", script);
    return true;
}

} // namespace VornBench
