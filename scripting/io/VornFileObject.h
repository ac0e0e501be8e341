#pragma once

#include <luabind/object.hpp>
#include <string>

#include "core/files/CVornFile.h"
#include "core/handles/WeakTarget.h"

struct lua_State;

namespace VornScripting
{

// An open file. Copies share the one file; `close` through any copy frees it and every copy
// turns invalid. The file is freed too when the last copy is collected.
class VornFileObject
{
public:
    VornFileObject() = default;
    explicit VornFileObject(std::unique_ptr<VornEngine::CVornFile> file) : m_file(std::move(file))
    {
    }

    bool IsValid() const { return m_file.IsValid(); }
    // Text results: nil at the end or on an invalid handle (a null pointer for luabind).
    const char* readline();
    const char* GetText();
    void write(const luabind::object& data, int length);
    void WriteString(const char* text);
    void writeline(const char* text);
    void seek(int offset);
    void seekRelative(int offset);
    void SetFilePointer(int offset, int origin);
    bool SetEndOfFile();
    void close();

    VornEngine::CVornFile* GetFile() const { return m_file.Get(); }

private:
    VornEngine::CVornFile* Target(const char* method) const;
    CSharedOwner<VornEngine::CVornFile> m_file;
};

// Writes at most length bytes of a Lua string (NULs included) to the file; other values and
// lengths of 0 or less write nothing.
void WriteScriptData(VornEngine::CVornFile& file, const luabind::object& data, int length);

// Writes a file handle's content as a quoted Base64 string for sCode.
bool WriteFileObjectSCode(lua_State* L, int index, std::string& out);

} // namespace VornScripting
