#pragma once

#include <string>

#include "core/files/FileHandle.h"

namespace VornEngine
{

// The engine's one file object. For reading it holds a whole file in memory, taken from the
// disk, an open archive or an embedded resource (a name beginning with ':'), and serves
// reads, seeks, bit reads, lines and ordered "name = value" attributes from that buffer.
// For writing it wraps a disk file. Its statics are the engine's path and file utilities.
class CVornFile
{
public:
    CVornFile();
    // Reads from the caller's buffer without owning it.
    CVornFile(char* buffer, int size);
    explicit CVornFile(const char* name);
    // Opens name; when that fails, opens it relative to the directory of relativeTo.
    CVornFile(const char* name, const char* relativeTo);
    ~CVornFile();
    CVornFile(const CVornFile&) = delete;
    CVornFile& operator=(const CVornFile&) = delete;

    bool OpenFile(const char* name, bool read = true, const char* relativeTo = nullptr);
    // Opens a disk file for writing, emptied; makeDirectories creates its folders.
    bool CreateNewFile(const char* name, bool makeDirectories = true);
    void close();
    // The caller keeps (and later delete[]s) the buffer after close.
    void GiveupBufferOwnership();

    // Copies up to n bytes; fewer at the end, which sets end-of-file. Returns the count.
    unsigned read(void* dst, unsigned n);
    void seek(int pos);
    void seekRelative(int delta);
    bool isEof() const { return (m_flags & kEof) != 0; }
    unsigned getSize() const { return m_size; }
    unsigned getPos() const { return m_pos; }
    char* getBuffer() { return m_buffer; }
    char* getPointer() { return m_buffer + m_pos; }
    const std::string& GetFileName() const { return m_fileName; }

    // The next non-empty line that does not begin with "--", at most capacity-1 characters
    // (longer lines come back in pieces). Returns its length, 0 at the end.
    int GetNextLine(char* out, int capacity);

    // Bit reader, most significant bit first.
    unsigned readUBits(int n);
    int readSBits(int n);
    void synchBits();

    // Ordered "name = value" attributes: each call expects the next attribute in the file.
    bool GetNextAttribute(const char* name);
    bool GetNextAttribute(const char* name, int& value);
    bool GetNextAttribute(const char* name, float& value);
    bool GetNextAttribute(const char* name, double& value);
    bool GetNextAttribute(const char* name, std::string& value);
    bool GetNextAttribute(const char* name, bool& value);
    int SkipComment();
    int SkipString(const char* text);
    int SkipEqualMark();
    int SkipCurrentLine();

    // Writing; each returns 0 (or false) unless the file is open for writing.
    int write(const void* data, int n);
    int WriteString(const char* s, int n = 0);
    int WriteString(const std::string& s);
    int WriteFormated(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool SetEndOfFile();
    // method 0 from the start, 1 from the current position, 2 from the end.
    int SetFilePointer(int distance, int method);

    // Path and file utilities. Writers refuse paths outside the working directory.
    static bool DoesFileExist(const char* name, bool searchArchives);
    static bool CreateDirectoryA(const char* path);
    static bool CreateDirectory(const char* path) { return CreateDirectoryA(path); }
    static bool MakeDirectoryFromFilePath(const char* filePath);
    static bool MoveFileA(const char* from, const char* to);
    static bool CopyFileA(const char* from, const char* to, bool overwrite);
    static bool BackupFile(const char* name);
    static int DeleteFileA(const std::string& pattern);
    static int DeleteTempFile(const std::string& pattern);
    static unsigned long CRC32(const char* name);
    bool ExtractFileToDisk(const std::string& path, bool overwrite);

    static void SetExtractFileProperty(bool extract);
    static bool GetExtractFileProperty();
    static void SetDiskFilePriority(int priority);
    static int GetDiskFilePriority();

    // The working directory (index 0) and its fixed sub-folders, absolute, ending in '/';
    // "" for an index above 12.
    static const std::string& GetCurDirectory(unsigned long index);

    // Drops one leading separator and turns every '/' into '\\' (backslashes) or every
    // '\\' into '/' (not backslashes); at most 259 characters.
    static std::string ToCanonicalFilePath(const std::string& path, bool backslashes = false);
    static std::string GetParentDirectoryFromPath(const std::string& path, int levelsUp = 0);
    static std::string ChangeFileExtension(const std::string& path, const std::string& ext);
    static std::string GetFileExtension(const std::string& path);
    static std::string GetAbsolutePath(const std::string& relative, const std::string& root);
    static std::string GetRelativePath(const std::string& absolute, const std::string& root);
    static std::string GetFileName(const std::string& path);
    static bool IsFileName(const std::string& path);
    // The nearest directory at or above the path's that holds "VornEngine.sig"; "" if none.
    static std::string AutoFindVornEngineRootPath(const std::string& path);

private:
    enum Flags : unsigned char
    {
        kEof = 1,
        kOwnsBuffer = 2,
        kWriting = 4,
    };

    bool OpenForReading(const std::string& name);
    bool ReadFromDisk(const std::string& name);
    bool ReadFromArchives(const std::string& name);
    void ExtractCopy();
    bool AtEnd() const { return m_pos >= m_size; }
    void UpdateEof();
    bool ScanValue(double& value, bool integer);
    bool BeginValueAttribute(const char* name);

    FileHandle m_handle;
    unsigned char m_flags = kEof | kOwnsBuffer;
    char* m_buffer = nullptr;
    unsigned m_pos = 0;
    unsigned m_size = 0;
    std::string m_fileName;
    unsigned m_bitBuffer = 0;
    unsigned m_bitCount = 0;
};

} // namespace VornEngine
