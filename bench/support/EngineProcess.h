#pragma once

// Starts the engine executable as a child process in a folder, offscreen and with the dummy
// audio driver unless the environment chooses others.

#include <filesystem>
#include <initializer_list>
#include <vector>

#include <cstdlib>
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

} // namespace VornBench
