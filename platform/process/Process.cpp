/*
 * Starts programs from argument vectors, splits command lines into such vectors and looks programs
 * up in PATH. SpawnProcess leaves the PATH search to posix_spawnp and does not need FindProgram
 * first. Each child it starts is reaped through WaitFor, on the calling thread or on a detached
 * one.
 */
#include "platform/process/Process.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace VornEngine
{
namespace
{
// The file type is tested too, because directories commonly pass the X_OK check.
bool IsExecutableFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// Gives the exit status, or -1 when waiting fails or a signal ended the program. An interrupted
// wait is retried, so a signal to the caller does not lose the child.
int WaitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

int SpawnProcess(const std::vector<std::string>& argv, const ProcessOptions& options, int* exitCode)
{
    if (argv.empty() || argv[0].empty())
        return ENOENT;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end in a null pointer. The other entries point into argv's strings,
    // which stay alive through the spawn.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The directory changes in the child only. It changes before the program is started, so a
    // relative argv[0] with a '/' is resolved from there.
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        return result;

    if (options.wait)
    {
        const int status = WaitFor(pid);
        if (exitCode != nullptr)
            *exitCode = status;
    }
    else
    {
        // Nobody waits for it: reap it when it ends so it leaves no zombie behind.
        std::thread([pid] { WaitFor(pid); }).detach();
    }
    return 0;
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> out;
    std::string current;
    // Kept apart from current being empty, so that "" yields an empty argument while a run of
    // blanks yields none.
    bool inArgument = false;
    bool quoted = false;
    for (size_t i = 0; i < commandLine.size(); ++i)
    {
        const char c = commandLine[i];
        // Tested before the plain quote so that an escaped quote does not toggle quoting. Other
        // backslashes are kept as they are.
        if (c == '\\' && i + 1 < commandLine.size() && commandLine[i + 1] == '"')
        {
            current += '"';
            inArgument = true;
            ++i;
        }
        else if (c == '"')
        {
            quoted = !quoted;
            inArgument = true;
        }
        else if ((c == ' ' || c == '\t') && !quoted)
        {
            if (inArgument)
                out.push_back(current);
            current.clear();
            inArgument = false;
        }
        else
        {
            current += c;
            inArgument = true;
        }
    }
    // The last argument has no blank after it to end it. An unclosed quote runs to the end of the
    // line and is accepted.
    if (inArgument)
        out.push_back(current);
    return out;
}

std::string FindProgram(const std::string& name)
{
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // Equality is allowed so that a trailing ':' counts as an empty entry: "/bin:" gives "/bin",
    // then "" at position 5, which means the current directory.
    while (start <= dirs.size())
    {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty())
            dir = ".";
        const std::string candidate = dir + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return std::string();
}

} // namespace VornEngine
