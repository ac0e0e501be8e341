// Namespace VornIO and its classes VornFileObject, VornSearchResult and VornZipWriter. Every
// writer takes its path through CheckWritePath: no absolute path, no ':' and no ".." that
// leaves the working directory; each refusal is logged.
#include <algorithm>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <memory>
#include <string>

#include "core/files/CFileManager.h"
#include "core/files/CSearchResult.h"
#include "core/files/CVornFile.h"
#include "core/files/CZipWriter.h"
#include "krt/scode/SCodeSerializer.h"
#include "platform/log/OutputLog.h"
#include "scripting/handles/InvalidHandle.h"
#include "scripting/io/ScriptPaths.h"
#include "scripting/io/VornFileObject.h"

using VornEngine::CVornFile;

namespace VornScripting
{
namespace
{
// The current file of the older functions, shared by all states.
CVornFile& CurrentFile()
{
    // Built at the first call and kept until the program ends. As there is just one, each of the
    // older open functions closes what was open before it.
    static CVornFile file;
    return file;
}

// Only the first letter of the mode counts, so "rb" acts as "r" and "w+" as "w". Every failure
// returns a default object, for which IsValid is false, and the unique_ptr frees the file object
// made so far.
VornFileObject Open(const char* file, const char* mode)
{
    // This looser check runs for every mode and also refuses a null file, so the code below can
    // use the pointer. The writing modes add the stricter check.
    if (!CheckReadPath(file, "open a file"))
        return VornFileObject();
    if (mode == nullptr)
        return VornFileObject();
    auto object = std::make_unique<CVornFile>();
    std::string path;
    switch (mode[0])
    {
    case 'r':
        // Reading uses the path as the script gave it, while writing uses the canonical form in
        // path.
        if (!object->OpenFile(file, true))
            return VornFileObject();
        break;
    case 'a':
    case 'w':
        if (!CheckWritePath(file, "open a file", path))
            return VornFileObject();
        // The folders are made before the open, so that a file can be written into a folder that
        // does not exist yet. This happens only after the path has passed the check.
        CVornFile::MakeDirectoryFromFilePath(path.c_str());
        if (!object->OpenFile(path.c_str(), false))
            return VornFileObject();
        if (mode[0] == 'a')
            object->SetFilePointer(0, 2);
        else
        {
            // The open alone does not shorten an existing file, so the end is set at position 0.
            // Without this, writing 10 bytes over a file of 100 would leave 90 old bytes behind
            // them. The append case above skips the cut and keeps the content.
            object->SetFilePointer(0, 0);
            object->SetEndOfFile();
            object->SetFilePointer(0, 0);
        }
        break;
    // Any other letter, and an empty mode, ends here without a file having been opened.
    default:
        return VornFileObject();
    }
    return VornFileObject(std::move(object));
}

// Opens the shared file for ReadLine. The deprecation line is logged on every call, also when the
// path is then refused.
bool OpenFile(const char* file)
{
    VornEngine::OutputLog("warning: VornIO::OpenFile is absoleted. Use VornIO.open() instead.\r\n");
    if (!CheckReadPath(file, "open a file"))
        return false;
    // Closing comes after the path check, so a refused path leaves the earlier file open. When the
    // open itself fails, the earlier file is already closed.
    CurrentFile().close();
    return CurrentFile().OpenFile(file, true);
}

// Opens the shared file for Write and WriteString. Unlike Open with "w", it makes no folders and
// does not set the end of the file, so it does not itself cut old content.
bool OpenFileWrite(const char* file)
{
    VornEngine::OutputLog(
        "warning: VornIO::OpenFileWrite is absoleted. Use VornIO.open() instead.\r\n");
    std::string path;
    if (!CheckWritePath(file, "open a file", path))
        return false;
    CurrentFile().close();
    return CurrentFile().OpenFile(path.c_str(), false);
}

bool CreateNewFile(const char* file)
{
    VornEngine::OutputLog(
        "warning: VornIO::CreateNewFile is absoleted. Use VornIO.open() instead.\r\n");
    std::string path;
    if (!CheckWritePath(file, "open a file", path))
        return false;
    CurrentFile().close();
    return CurrentFile().CreateNewFile(path.c_str(), true);
}

// Goes through the same helper as VornFileObject::write, so the length is limited to the string
// and values other than strings write nothing.
void Write(const luabind::object& data, int length)
{
    WriteScriptData(CurrentFile(), data, length);
}

void WriteString(const char* text)
{
    if (text != nullptr)
        CurrentFile().WriteString(text);
}

const char* ReadLine()
{
    // This buffer is separate from the one in VornFileObject::readline, so reading through a file
    // object does not overwrite a line returned here. The next ReadLine does.
    static char line[499];
    if (CurrentFile().GetNextLine(line, sizeof(line)) <= 0)
        return nullptr;
    return line;
}

void CloseFile()
{
    CurrentFile().close();
}

// Registered under the same script name as the function below. luabind chooses between them by the
// arguments, and the short form does not search the archives.
bool DoesFileExist1(const char* file)
{
    return file != nullptr && CVornFile::DoesFileExist(file, false);
}

bool DoesFileExist2(const char* file, bool searchArchives)
{
    return file != nullptr && CVornFile::DoesFileExist(file, searchArchives);
}

// Opens the file just to ask its size. The result is 0 for a null, missing or unopenable file, and
// for an empty one too.
int GetFileSize(const char* file)
{
    if (file == nullptr || !CVornFile::DoesFileExist(file, false))
        return 0;
    CVornFile f;
    // The priority is shared by the whole engine, so a negative one is raised to 0 only for this
    // open. It is put back right after, before the result is looked at, so a failed open restores
    // it as well.
    int priority = CVornFile::GetDiskFilePriority();
    if (priority < 0)
        CVornFile::SetDiskFilePriority(0);
    bool open = f.OpenFile(file, true);
    CVornFile::SetDiskFilePriority(priority);
    return open ? static_cast<int>(f.getSize()) : 0;
}

double CRC32(const char* file)
{
    // A double holds every 32-bit value exactly. As a signed int, a checksum such as 4294967295
    // would reach the script as -1.
    return file != nullptr ? static_cast<double>(CVornFile::CRC32(file)) : 0;
}

bool BackupFile(const char* file)
{
    std::string path;
    // The && keeps the backup from running on a refused path, and the call receives the canonical
    // form.
    return CheckWritePath(file, "back up a file", path) && CVornFile::BackupFile(path.c_str());
}

bool CopyFile(const char* source, const char* destination, bool overwrite)
{
    // Null arguments return before the path checks, so they are not logged as refusals.
    if (source == nullptr || destination == nullptr)
        return false;
    std::string to;
    // The destination has to pass the write check, but the source is only read and may be an
    // absolute path without ':'. Both are checked before anything is copied.
    if (!CheckWritePath(destination, "copy a file to", to) ||
        !CheckReadPath(source, "copy a file from"))
        return false;
    return CVornFile::CopyFileA(source, to.c_str(), overwrite);
}

// Moving removes the source file, so the source must pass the write check as well, unlike in
// CopyFile. Both paths are used in canonical form.
bool MoveFile(const char* source, const char* destination)
{
    if (source == nullptr || destination == nullptr)
        return false;
    std::string to, from;
    if (!CheckWritePath(destination, "move a file to", to) ||
        !CheckWritePath(source, "move a file from", from))
        return false;
    return CVornFile::MoveFileA(from.c_str(), to.c_str());
}

int DeleteFile(const char* pattern)
{
    std::string path;
    // The whole pattern is checked as one path, so it cannot start from an absolute folder or
    // climb out with "..". A refusal gives 0, the same as when nothing was deleted.
    if (pattern == nullptr || !CheckWritePath(pattern, "delete a file", path))
        return 0;
    return CVornFile::DeleteFileA(path);
}

bool CreateDirectory(const char* path)
{
    std::string canonical;
    return CheckWritePath(path, "create a directory", canonical) &&
           CVornFile::CreateDirectoryA(canonical.c_str());
}

std::string ChangeFileExtension(const char* file, const char* extension)
{
    if (file == nullptr || !CheckReadPath(file, "change file extension to a file"))
        return std::string();
    std::string path;
    if (!CheckWritePath(file, "change file extension to a file", path))
        return std::string();
    // A null extension is passed on as empty text.
    return CVornFile::ChangeFileExtension(file, extension != nullptr ? extension : "");
}

// This and the path helpers after it answer a null argument with empty text. They only work on the
// path and do not log a refusal.
std::string GetFileExtension(const char* file)
{
    return file != nullptr ? CVornFile::GetFileExtension(file) : std::string();
}

std::string GetFileName(const char* path)
{
    return path != nullptr ? CVornFile::GetFileName(path) : std::string();
}

std::string GetParentDirectoryFromPath(const char* path, int levels)
{
    return path != nullptr ? CVornFile::GetParentDirectoryFromPath(path, levels) : std::string();
}

std::string GetAbsolutePath(const char* relative, const char* root)
{
    if (relative == nullptr || root == nullptr)
        return std::string();
    return CVornFile::GetAbsolutePath(relative, root);
}

std::string GetRelativePath(const char* absolute, const char* root)
{
    if (absolute == nullptr || root == nullptr)
        return std::string();
    return CVornFile::GetRelativePath(absolute, root);
}

std::string ToCanonicalFilePath(const char* path, bool flag)
{
    return path != nullptr ? CVornFile::ToCanonicalFilePath(path, flag) : std::string();
}

std::string GetCurDirectory(int kind)
{
    // A negative kind is stopped before the cast, which would turn -1 into the largest unsigned
    // long.
    return kind >= 0 ? CVornFile::GetCurDirectory(static_cast<unsigned long>(kind)) : "";
}

std::string AutoFindVornEngineRootPath(const char* file)
{
    return file != nullptr ? CVornFile::AutoFindVornEngineRootPath(file) : std::string();
}

int GetDiskFilePriority()
{
    return CVornFile::GetDiskFilePriority();
}

// Changes the setting for the whole engine and not just for the calling script, and it stays until
// it is set again.
void SetDiskFilePriority(int priority)
{
    CVornFile::SetDiskFilePriority(priority);
}

// Stays callable from scripts, with no effect and no error.
void UpdateMirrorFiles(const char*, bool) {}

// The result of a search: owned by the file manager, overwritten by the next search.
class VornSearchResult
{
public:
    VornSearchResult() = default;
    explicit VornSearchResult(VornEngine::CSearchResult* result) : m_result(result) {}

    // Tells only that a search gave a result object. An object kept from an earlier search still
    // answers true after a new search, but then shows the new files.
    bool IsValid() const { return m_result != nullptr; }
    int GetNumOfResult() const { return Target("GetNumOfResult") ? m_result->GetNumOfResult() : 0; }
    std::string GetItem(int index) const
    {
        return Target("GetItem") ? m_result->GetItem(index) : std::string();
    }
    std::string GetRootPath() const
    {
        return Target("GetRootPath") ? m_result->GetRootPath() : std::string();
    }
    bool AddResult(const char* text)
    {
        // Target comes first in the chain, so an invalid handle is warned about even when the text
        // is null.
        return Target("AddResult") && text != nullptr && m_result->AddResult(text);
    }
    void Release()
    {
        if (Target("Release"))
            m_result->Release();
    }

private:
    // Has to be asked before each use of m_result, since a default object holds null. The && and
    // ?: in the methods above keep the pointer from being used after a false.
    bool Target(const char* method) const
    {
        if (m_result == nullptr)
            WarnInvalidHandle("VornSearchResult", method);
        return m_result != nullptr;
    }
    VornEngine::CSearchResult* m_result = nullptr;
};

VornSearchResult SearchFiles6(const char* root, const char* pattern, const char* archive,
                              int levels, int maximum, int first)
{
    // A missing root or pattern gives an invalid object without a search, so the last search's
    // result stays as it was.
    if (root == nullptr || pattern == nullptr)
        return VornSearchResult();
    return VornSearchResult(VornEngine::CFileManager::GetInstance()->SearchFiles(
        root, pattern, archive != nullptr ? archive : "", levels, maximum, first));
}

VornSearchResult SearchFiles4(const char* root, const char* pattern, const char* archive,
                              int levels)
{
    // The short form asks for at most 50 results, starting at 0. A script that expects more has to
    // use the form with six arguments.
    return SearchFiles6(root, pattern, archive, levels, 50, 0);
}

// A zip archive being written. Copies share the writer; close through any copy finishes the
// archive for all, and the last copy collected finishes it too.
class VornZipWriter
{
public:
    // A default object has no Box at all, so it is invalid from the start.
    VornZipWriter() = default;
    // The raw writer goes into a Box held by a shared_ptr. Copies then share the Box and not just
    // the address, so when one copy closes the archive the others see the null writer.
    explicit VornZipWriter(VornEngine::CZipWriter* writer)
        : m_writer(std::shared_ptr<Box>(new Box{writer}))
    {
    }

    bool IsValid() const { return Get() != nullptr && Get()->IsValid(); }
    // -1 reports an invalid handle, a null argument or a refused source; any other result comes
    // from the writer. Only the source goes through the path check, as the name is not opened
    // here.
    int ZipAdd(const char* name, const char* source)
    {
        if (!Target("ZipAdd") || name == nullptr || source == nullptr)
            return -1;
        if (!CheckReadPath(source, "add to a zip the file"))
            return -1;
        return Get()->ZipAdd(name, source);
    }
    int ZipAddFolder(const char* name)
    {
        return Target("ZipAddFolder") && name != nullptr ? Get()->ZipAddFolder(name) : -1;
    }
    int AddDirectory(const char* folder, const char* pattern, int levels)
    {
        if (!Target("AddDirectory") || folder == nullptr || pattern == nullptr)
            return -1;
        if (!CheckReadPath(pattern, "add to a zip the files"))
            return -1;
        return Get()->AddDirectory(folder, pattern, levels);
    }
    int close()
    {
        if (!Target("close"))
            return -1;
        // Empties the shared Box but keeps m_writer, so a later call on any copy finds a null
        // writer, warns and returns -1.
        m_writer->Finish();
        return 0;
    }

private:
    // Ties the end of the archive to the last copy. It must not be copied itself, because two
    // Boxes with the same writer would both close it.
    struct Box
    {
        VornEngine::CZipWriter* writer;
        void Finish()
        {
            if (writer != nullptr)
                writer->close();
            // Cleared after the close so that the destructor, which calls Finish again, does not
            // close the same writer twice.
            writer = nullptr;
        }
        ~Box() { Finish(); }
    };
    // Null covers two cases: an object that never had a Box, and one whose archive is finished.
    VornEngine::CZipWriter* Get() const { return m_writer ? m_writer->writer : nullptr; }
    bool Target(const char* method) const
    {
        // IsValid also asks the writer itself, so a writer that reports itself invalid is refused
        // here although it was not closed. The Box still closes it when the last copy goes.
        if (!IsValid())
            WarnInvalidHandle("VornZipWriter", method);
        return IsValid();
    }
    std::shared_ptr<Box> m_writer;
};

VornZipWriter CreateZip(const char* file, const char* password)
{
    std::string path;
    // The archive is a file being written, so it takes the strict check and is created under the
    // canonical path.
    if (!CheckWritePath(file, "create a zip file", path))
        return VornZipWriter();
    VornEngine::CZipWriter* writer = VornEngine::CZipWriter::CreateZip(path.c_str(), password);
    // A failed creation gives an invalid object and not nil, so the script can call IsValid on the
    // result in either case.
    return writer != nullptr ? VornZipWriter(writer) : VornZipWriter();
}
} // namespace

// Binds everything above into one Lua state and has to run before a script in that state uses
// VornIO. Two functions registered under one name, as with DoesFileExist and SearchFiles, become
// overloads. The three classes are registered too, because luabind can hand a returned object to
// Lua only when its class is known.
void RegisterIOApi(lua_State* L)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::def;
    // Gives the serializer the function that writes a file object as Base64 text. It takes no Lua
    // state, so registering a second state just sets the same function again.
    VornEngine::SetSCodeUserdataWriter(WriteFileObjectSCode);
    luabind::module(L)[luabind::namespace_(
        "VornIO")[def("open", &Open),                   // (file, mode) -> VornFileObject
                  def("OpenFile", &OpenFile),           // (file) -> bool
                  def("OpenFileWrite", &OpenFileWrite), // (file) -> bool
                  def("CreateNewFile", &CreateNewFile), // (file) -> bool
                  def("write", &Write),                 // (data, length)
                  def("WriteString", &WriteString),     // (text)
                  def("readline", &ReadLine),           // () -> text or nil
                  def("CloseFile", &CloseFile), def("DoesFileExist", &DoesFileExist1), // (file) ->
                                                                                       // bool
                  def("DoesFileExist", &DoesFileExist2), // (file, search archives) -> bool
                  def("GetFileSize", &GetFileSize),      // (file) -> int
                  def("CRC32", &CRC32),                  // (file) -> number
                  def("BackupFile", &BackupFile),        // (file) -> bool
                  def("CopyFile", &CopyFile),            // (source, destination, overwrite) -> bool
                  def("MoveFile", &MoveFile),            // (source, destination) -> bool
                  def("DeleteFile", &DeleteFile),        // (pattern) -> int
                  def("CreateDirectory", &CreateDirectory),         // (path) -> bool
                  def("ChangeFileExtension", &ChangeFileExtension), // (file, extension) -> text
                  def("GetFileExtension", &GetFileExtension), def("GetFileName", &GetFileName),
                  def("GetParentDirectoryFromPath", &GetParentDirectoryFromPath), // (path, levels)
                  def("GetAbsolutePath", &GetAbsolutePath),         // (relative, root)
                  def("GetRelativePath", &GetRelativePath),         // (absolute, root)
                  def("ToCanonicalFilePath", &ToCanonicalFilePath), // (path, flag)
                  def("GetCurDirectory", &GetCurDirectory),         // (kind)
                  def("AutoFindVornEngineRootPath", &AutoFindVornEngineRootPath),
                  def("SearchFiles", &SearchFiles4), // (root, pattern, archive, levels)
                  def("SearchFiles", &SearchFiles6), // (root, pattern, archive, levels, maximum,
                                                     // first)
                  def("GetDiskFilePriority", &GetDiskFilePriority),
                  def("SetDiskFilePriority", &SetDiskFilePriority),
                  def("UpdateMirrorFiles", &UpdateMirrorFiles), // does nothing
                  def("CreateZip", &CreateZip),                 // (file, password) -> VornZipWriter
                  class_<VornFileObject>("VornFileObject")
                      .def(constructor<>())
                      .def("IsValid", &VornFileObject::IsValid)
                      .def("readline", &VornFileObject::readline)
                      .def("GetText", &VornFileObject::GetText)
                      .def("write", &VornFileObject::write)
                      .def("WriteString", &VornFileObject::WriteString)
                      .def("writeline", &VornFileObject::writeline)
                      .def("seek", &VornFileObject::seek)
                      .def("seekRelative", &VornFileObject::seekRelative)
                      .def("SetFilePointer", &VornFileObject::SetFilePointer)
                      .def("SetEndOfFile", &VornFileObject::SetEndOfFile)
                      .def("close", &VornFileObject::close),
                  class_<VornSearchResult>("VornSearchResult")
                      .def(constructor<>())
                      .def("IsValid", &VornSearchResult::IsValid)
                      .def("GetNumOfResult", &VornSearchResult::GetNumOfResult)
                      .def("GetItem", &VornSearchResult::GetItem)
                      .def("GetRootPath", &VornSearchResult::GetRootPath)
                      .def("AddResult", &VornSearchResult::AddResult)
                      .def("Release", &VornSearchResult::Release),
                  class_<VornZipWriter>("VornZipWriter")
                      .def(constructor<>())
                      .def("IsValid", &VornZipWriter::IsValid)
                      .def("ZipAdd", &VornZipWriter::ZipAdd)
                      .def("ZipAddFolder", &VornZipWriter::ZipAddFolder)
                      .def("AddDirectory", &VornZipWriter::AddDirectory)
                      .def("close", &VornZipWriter::close)]];
}

} // namespace VornScripting
