#pragma once

#include <string>
#include <vector>

// Starting programs with an argument vector, never through a shell.
namespace VornEngine
{

struct ProcessOptions
{
    // Empty: the caller's working directory.
    std::string workingDirectory;
    // Block until the program ends; otherwise it is reaped in the background.
    bool wait = false;
};

// Starts argv[0] (searched in PATH when it holds no '/') with the arguments. Only standard
// input, output and error are inherited. Returns 0 or the system error code (errno) of the
// failure; with wait, exitCode (optional) gets the program's exit status.
int SpawnProcess(const std::vector<std::string>& argv, const ProcessOptions& options,
                 int* exitCode = nullptr);

// Splits a command line into arguments: blanks separate them, double quotes group blanks
// into one argument (and are removed), a backslash before a double quote makes it literal.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The full path of a program found in PATH (or the name itself when it holds a '/' and is
// executable); empty when there is none.
std::string FindProgram(const std::string& name);

} // namespace VornEngine
