#pragma once

#include <ctime>
#include <string>

namespace VornEngine
{

// Functions for the world editor's scripts: skeleton event scripts for new characters,
// starting programs and the script editor, and finding the file a script line loads.
// Programs start from an argument vector, never through a shell.
class CEditorHelper
{
public:
    // Writes the character event script template for a character; false when the file exists
    // or cannot be created.
    static bool CreateEmptyCharacterEventFile(const char* fileName, const char* characterName);
    // The same at a given local time (the script's date line).
    static bool CreateEmptyCharacterEventFile(const char* fileName, const char* characterName,
                                              std::time_t now);
    // The identifier a character name gives in that script: letters and digits kept (a
    // leading digit gets '_' before it), every other character '_'; at most 259 characters.
    static std::string MakeCharacterIdentifier(const char* characterName);

    // Starts a program. With an application, the command line holds its arguments; without,
    // the command line's first word is the program. A command line over 260 characters is
    // refused. With wait set, blocks until the program ends.
    static bool CreateProcessA(const char* application, const char* commandLine, bool wait);
    // Opens a file the way the desktop would ("open", "edit" or none: the default program
    // through xdg-open) or runs an executable file with parameters. directory: where it runs.
    static bool ShellExecuteA(const char* operation, const char* file, const char* parameters,
                              const char* directory, int showCommand);
    // Opens the file in the script editor of the engine settings.
    static bool OpenWithDefaultEditor(const char* fileName, bool wait);

    // The file named by KRT.load("...") at the first double quote of the text; with process,
    // only its file part (before the first ';').
    static bool SearchFileNameInScript(std::string& out, const char* text, bool process);
    static const char* SearchFileNameInScript_(const char* text, bool process);
};

} // namespace VornEngine
