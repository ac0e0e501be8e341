#pragma once

#include <cstddef>

// Files compiled into the executable. Every file under resources/<kind>/ becomes one entry,
// named by its file name without the extension; the engine opens it as ":<name>".

namespace VornEngine
{

struct EmbeddedResource
{
    const char* kind; // the folder under resources/, such as "textfile" or "effect"
    const char* name; // file name without its extension
    unsigned char* data;
    std::size_t size; // bytes, not counting the NUL that follows the data
};

struct EmbeddedResourceTable
{
    const EmbeddedResource* entries;
    std::size_t count;
};

// The table the build generated from resources/.
const EmbeddedResourceTable& GetEngineResourceTable();

// Adds another table (a plug-in's, or a test's) searched after the engine's own.
void AddEmbeddedResourceTable(const EmbeddedResourceTable* table);
void RemoveEmbeddedResourceTable(const EmbeddedResourceTable* table);

// Looks a name up, ignoring ASCII case; kind null means any kind. Null when absent.
const EmbeddedResource* FindEmbeddedResource(const char* name, const char* kind = nullptr);

} // namespace VornEngine
