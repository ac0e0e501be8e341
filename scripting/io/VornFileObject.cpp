/*
 * Carries the script's calls on an open file over to the engine's file object. Each script method
 * first asks Target for the file, which warns and gives null when the handle is invalid, and then
 * does nothing or returns an empty result. WriteScriptData and WriteFileObjectSCode stand outside
 * the class because the older file functions and the sCode serializer use them too.
 */
#include "scripting/io/VornFileObject.h"

#include <algorithm>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "krt/base64/Base64Codec.h"
#include "scripting/handles/InvalidHandle.h"

namespace VornScripting
{
namespace
{
const char* kClass = "VornFileObject";
}

VornEngine::CVornFile* VornFileObject::Target(const char* method) const
{
    VornEngine::CVornFile* file = m_file.Get();
    if (file == nullptr)
        WarnInvalidHandle(kClass, method);
    return file;
}

const char* VornFileObject::readline()
{
    // One buffer serves all file objects, so the returned pointer holds its line only until the
    // next call, on whichever object that is made.
    static char line[499];
    VornEngine::CVornFile* file = Target("readline");
    if (file == nullptr || file->GetNextLine(line, sizeof(line)) <= 0)
        return nullptr;
    return line;
}

const char* VornFileObject::GetText()
{
    static std::string text;
    VornEngine::CVornFile* file = Target("GetText");
    if (file == nullptr)
        return nullptr;
    const char* buffer = file->getBuffer();
    // A missing buffer is stored as empty text, so the script gets "" and not nil. The static
    // string keeps the pointer usable after the return, until the next call replaces it.
    text.assign(buffer != nullptr ? buffer : "", buffer != nullptr ? file->getSize() : 0);
    return text.c_str();
}

void WriteScriptData(VornEngine::CVornFile& file, const luabind::object& data, int length)
{
    // The type is tested first because lua_tolstring would also accept a number and turn it into
    // text.
    if (length <= 0 || luabind::type(data) != LUA_TSTRING)
        return;
    lua_State* L = data.interpreter();
    data.push(L);
    size_t size = 0;
    const char* bytes = lua_tolstring(L, -1, &size);
    // The length never runs past the data given.
    file.write(bytes, static_cast<int>(std::min(static_cast<size_t>(length), size)));
    // The pop has to follow the write: the string on the stack keeps the bytes alive while they
    // are being written.
    lua_pop(L, 1);
}

void VornFileObject::write(const luabind::object& data, int length)
{
    if (VornEngine::CVornFile* file = Target("write"))
        WriteScriptData(*file, data, length);
}

void VornFileObject::WriteString(const char* text)
{
    VornEngine::CVornFile* file = Target("WriteString");
    if (file != nullptr && text != nullptr)
        file->WriteString(text);
}

void VornFileObject::writeline(const char* text)
{
    VornEngine::CVornFile* file = Target("writeline");
    if (file != nullptr && text != nullptr)
    {
        file->WriteString(text);
        file->WriteString("\r\n");
    }
}

void VornFileObject::seek(int offset)
{
    if (VornEngine::CVornFile* file = Target("seek"))
        file->seek(offset);
}

void VornFileObject::seekRelative(int offset)
{
    if (VornEngine::CVornFile* file = Target("seekRelative"))
        file->seek(offset);
}

void VornFileObject::SetFilePointer(int offset, int origin)
{
    if (VornEngine::CVornFile* file = Target("SetFilePointer"))
        file->SetFilePointer(offset, origin);
}

bool VornFileObject::SetEndOfFile()
{
    VornEngine::CVornFile* file = Target("SetEndOfFile");
    return file != nullptr && file->SetEndOfFile();
}

void VornFileObject::close()
{
    // A second close finds no file any more, so it only logs the warning.
    if (Target("close") != nullptr)
        m_file.Close();
}

bool WriteFileObjectSCode(lua_State* L, int index, std::string& out)
{
    luabind::object value(luabind::from_stack(L, index));
    // The nothrow cast gives an empty result for a value of another type, so the function can
    // answer false with out untouched.
    VornFileObject* handle =
        luabind::object_cast_nothrow<VornFileObject*>(value).get_value_or(nullptr);
    if (handle == nullptr)
        return false;
    out = "\"";
    VornEngine::CVornFile* file = handle->GetFile();
    if (file != nullptr && file->getBuffer() != nullptr)
    {
        int size = static_cast<int>(file->getSize());
        int encoded = VornEngine::Base64Codec::GetEncodedLength(size);
        // Content that encodes to 1024000 characters or more is left out. The result is then just
        // the two quotes, as for a closed file, and the function still returns true.
        if (encoded < 1024000)
        {
            std::string text(encoded, '\0');
            VornEngine::Base64Codec::Encode(
                text.data(), reinterpret_cast<const unsigned char*>(file->getBuffer()), size);
            out += text;
        }
    }
    out += "\"";
    return true;
}

} // namespace VornScripting
