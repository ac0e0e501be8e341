/*
 * Serves the world editor's script work: it fills the event script template for a new character,
 * starts programs and editors, and picks the loaded file name out of a script line. Each start
 * builds an argument vector and ends in Spawn, which turns the error code of SpawnProcess into a
 * bool. Program names given by the caller or the settings first go through ResolveProgram, so
 * backslashes and tools in the working directory work. Nothing is kept between calls except the
 * one string behind SearchFileNameInScript_.
 */
#include "core/editor/EditorHelper.h"

#include <cstring>
#include <vector>

#include "core/files/CVornFile.h"
#include "core/settings/VornEngineSettings.h"
#include "platform/log/OutputLog.h"
#include "platform/process/Process.h"

namespace VornEngine
{
namespace
{
// The checks compare with '>', so a line of exactly 260 characters still passes.
constexpr size_t kMaxCommandLine = 260;
constexpr size_t kMaxIdentifier = 259;

// Each "%s" of the template takes the next argument and "%%" is a '%'; the template is
// never handed to printf.
std::string FillTemplate(const std::string& text, const std::vector<std::string>& args)
{
    std::string out;
    out.reserve(text.size() + 64);
    // Moves on only when an argument is used; "%%" and plain text leave it alone.
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's')
        {
            // A "%s" with no argument left yields nothing: "%s-%s" with the one argument "A" gives
            // "A-".
            if (next < args.size())
                out += args[next++];
            // Steps over the 's'; the loop's own increment steps over the '%'.
            ++i;
        }
        else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
        {
            out += '%';
            ++i;
        }
        else
        {
            // A '%' before any other character, or at the very end, is copied as it stands.
            out += text[i];
        }
    }
    return out;
}

// The fixed 24-character local time form, "Thu Dec 31 12:24:14 2026", and a line break.
std::string TimeText(std::time_t now)
{
    // Fixed English names keep the line the same under any locale.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    localtime_r(&now, &t);
    char text[64];
    // "%3d" supplies the blank before the day, so the 5th gives "Jan  5" and the width stays at
    // 24. tm_year counts from 1900 and tm_mon from 0.
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", days[t.tm_wday % 7],
                  months[t.tm_mon % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                  1900 + t.tm_year);
    return text;
}

// Bytes of a UTF-8 character, from its first byte: 0xE2 gives 3. ASCII gives 1, and so does a
// stray continuation byte (0x80 to 0xBF), so a caller moves on by at least one byte.
size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// True when SpawnProcess returns 0; otherwise error holds its code for the caller's log line. A
// null directory leaves the option at its default.
bool Spawn(const std::vector<std::string>& argv, bool wait, const char* directory, int& error)
{
    ProcessOptions options;
    options.wait = wait;
    if (directory != nullptr)
        options.workingDirectory = directory;
    error = SpawnProcess(argv, options);
    return error == 0;
}

// Engine paths may use '\\'; the program is found with '/'.
std::string ProgramPath(const std::string& path)
{
    std::string out = path;
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

// A bare program name is looked for in the working directory first, then in PATH.
std::string ResolveProgram(const std::string& name)
{
    // "ed" becomes "./ed" when that can be run; otherwise it stays bare for the PATH lookup.
    // "tools/ed" has a slash and is returned as it is.
    const std::string path = ProgramPath(name);
    if (path.find('/') == std::string::npos && !FindProgram("./" + path).empty())
        return "./" + path;
    return path;
}
} // namespace

// Walks the name one UTF-8 character at a time: "7th Élan" becomes "_7th__lan", with one '_' each
// for the blank and the two-byte letter. A null name gives an empty identifier.
std::string CEditorHelper::MakeCharacterIdentifier(const char* characterName)
{
    std::string id;
    if (characterName == nullptr)
        return id;
    // Counts characters of the name, not bytes, so a multi-byte character uses up one of the
    // limit.
    size_t characters = 0;
    for (const char* p = characterName; *p != '\0' && characters < kMaxIdentifier; ++characters)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        {
            id += static_cast<char>(c);
            ++p;
        }
        else if (c >= '0' && c <= '9')
        {
            // Only a digit in first place needs the '_', since an identifier cannot begin with
            // one.
            if (characters == 0)
                id += '_';
            id += static_cast<char>(c);
            ++p;
        }
        else
        {
            // One '_' for a whole multi-byte character.
            id += '_';
            size_t length = Utf8SequenceLength(c);
            // The test for the terminator stops a sequence cut short from running past the end of
            // the string.
            while (length-- > 0 && *p != '\0')
                ++p;
        }
    }
    return id;
}

bool CEditorHelper::CreateEmptyCharacterEventFile(const char* fileName, const char* characterName)
{
    return CreateEmptyCharacterEventFile(fileName, characterName, std::time(nullptr));
}

bool CEditorHelper::CreateEmptyCharacterEventFile(const char* fileName, const char* characterName,
                                                  std::time_t now)
{
    // An existing file is refused, so a script that has already been edited is not overwritten.
    if (fileName == nullptr || *fileName == '\0' || CVornFile::DoesFileExist(fileName, true))
        return false;
    // The template is read before the new file is created, so a missing template leaves no empty
    // script behind.
    CVornFile templateFile(":IDR_KRT_CHARACTER_EVENTS");
    if (templateFile.getBuffer() == nullptr)
    {
        OutputLog("error: the character event script template is missing\r\n");
        return false;
    }
    const std::string pattern(templateFile.getBuffer(), templateFile.getSize());
    CVornFile out;
    if (!out.CreateNewFile(fileName, true))
        return false;
    const std::string id = MakeCharacterIdentifier(characterName);
    // Argument 1, the second "%s" of the template, is the date line; the other ten are the
    // identifier. A template with more than eleven "%s" gets nothing for the rest.
    std::vector<std::string> args(11, id);
    args[1] = TimeText(now);
    out.WriteString(FillTemplate(pattern, args));
    out.close();
    return true;
}

bool CEditorHelper::CreateProcessA(const char* application, const char* commandLine, bool wait)
{
    const std::string line = commandLine != nullptr ? commandLine : "";
    // For the log only. It may point into line, which therefore has to stay unchanged until the
    // end.
    const char* shownName = application != nullptr ? application : line.c_str();
    if (line.size() > kMaxCommandLine)
    {
        OutputLog("error: command line of %zu characters refused (at most %zu): %s\r\n",
                  line.size(), kMaxCommandLine, shownName);
        return false;
    }
    std::vector<std::string> argv = SplitCommandLine(line);
    // The comparison ignores the kind of slash: application "bin\tool" with the line "bin/tool -x"
    // gives {"bin\tool", "-x"}, not the program twice.
    if (application != nullptr && *application != '\0')
    {
        // The command line may repeat the program as its first word, as it does on Windows.
        if (!argv.empty() && ProgramPath(argv[0]) == ProgramPath(application))
            argv.erase(argv.begin());
        argv.insert(argv.begin(), application);
    }
    // Resolved after the comparison above, because a "./" put in front would keep equal names from
    // matching.
    if (!argv.empty())
        argv[0] = ResolveProgram(argv[0]);
    int error = 0;
    if (!Spawn(argv, wait, nullptr, error))
    {
        OutputLog("failed running application: %s, error code(%d).\r\n", shownName, error);
        return false;
    }
    return true;
}

bool CEditorHelper::ShellExecuteA(const char* operation, const char* file, const char* parameters,
                                  const char* directory, int /*showCommand*/)
{
    if (file == nullptr || *file == '\0')
        return false;
    const std::string op = operation != nullptr ? operation : "";
    const std::string path = ProgramPath(file);
    const std::string runnable = ResolveProgram(path);
    std::vector<std::string> argv;
    // Only "open" or no operation runs a program; "edit" on an executable script falls through to
    // the desktop's opener.
    if ((op.empty() || op == "open") && !FindProgram(runnable).empty())
    {
        // An executable file runs with the parameters.
        argv.push_back(runnable);
        for (const std::string& p : SplitCommandLine(parameters != nullptr ? parameters : ""))
            argv.push_back(p);
    }
    else if (op.empty() || op == "open" || op == "edit" || op == "explore")
    {
        const std::string opener = FindProgram("xdg-open");
        if (opener.empty())
        {
            OutputLog("warning: cannot open %s: xdg-open is not installed\r\n", path.c_str());
            return false;
        }
        // The opener gets the path alone; parameters are used only when a program is run.
        argv = {opener, path};
    }
    else
    {
        OutputLog("warning: cannot %s %s: unknown operation\r\n", op.c_str(), path.c_str());
        return false;
    }
    int error = 0;
    if (!Spawn(argv, false, directory, error))
    {
        OutputLog("failed running application: %s, error code(%d).\r\n", argv[0].c_str(), error);
        return false;
    }
    return true;
}

bool CEditorHelper::OpenWithDefaultEditor(const char* fileName, bool wait)
{
    const std::string editor = ResolveProgram(VornEngineSettings::GetInstance().GetScriptEditor());
    const std::string file = fileName != nullptr ? fileName : "";
    // The command line the editor would get: "\"editor\" file".
    if (editor.size() + file.size() + 3 > kMaxCommandLine)
    {
        OutputLog("error: command line for the script editor refused (over %zu characters)\r\n",
                  kMaxCommandLine);
        return false;
    }
    std::vector<std::string> argv{editor};
    // The name is added as one argument, so blanks in it need no quoting. An empty name starts the
    // editor without a file.
    if (!file.empty())
        argv.push_back(file);
    int error = 0;
    if (!Spawn(argv, wait, nullptr, error))
    {
        OutputLog("failed running script editor. error code(%d).\r\n", error);
        return false;
    }
    return true;
}

bool CEditorHelper::SearchFileNameInScript(std::string& out, const char* text, bool process)
{
    // Null text returns before the clear and leaves out as it was; the later failures leave it
    // empty.
    if (text == nullptr)
        return false;
    out.clear();
    const char* quote = std::strchr(text, '"');
    static const char kLoad[] = "KRT.load(";
    const size_t loadLength = sizeof kLoad - 1;
    // The distance is tested first, so that stepping back nine characters from the quote cannot go
    // before the start of the text. Later quotes are not tried: a line with another string ahead
    // of KRT.load fails.
    if (quote == nullptr || static_cast<size_t>(quote - text) < loadLength ||
        std::strncmp(quote - loadLength, kLoad, loadLength) != 0)
        return false;
    const char* close = std::strchr(quote + 1, '"');
    if (close == nullptr)
        return false;
    const size_t length = static_cast<size_t>(close - quote - 1);
    if (length == 0 || length >= 259)
        return false;
    out.assign(quote + 1, length);
    // "a.krt;Init" gives "a.krt". Without a ';' find returns npos and substr keeps the whole name.
    if (process)
        out = out.substr(0, out.find(';'));
    return true;
}

const char* CEditorHelper::SearchFileNameInScript_(const char* text, bool process)
{
    // One string serves every caller, so the returned pointer is good only until the next call;
    // copy the text to keep it.
    static std::string shared;
    SearchFileNameInScript(shared, text, process);
    return shared.c_str();
}

} // namespace VornEngine
