#pragma once

// Reads binary skeletal model files (.m2: a little-endian header of count and offset pairs
// pointing at fixed-size records) into a VornX model, converting the file's axes to the
// engine's. Every record is read through a bounds-checked span: a record, key array or index
// outside the file refuses the load with one logged line.

#include "models/vornx/VornXModel.h"

#include <memory>
#include <string>

namespace VornEngine
{

class CByteSpan;

class CBinaryModelReader
{
public:
    // The file a model name opens: a name longer than one character whose last character is
    // not '2' has its last two characters replaced by '2' (a.mdx opens a.m2).
    static std::string FileNameFor(const std::string& name);
    // The name a file texture loads: the three characters before the end of a stored name of
    // at least 5 bytes (with its NUL) become "dds" when they are "BLP" or "blp".
    static std::string TextureNameFor(const std::string& stored);
    // The header's AnimationBitwise: 1 skinned vertices, 2 texture animations, 4 bones,
    // 8 other animated parts; 0 when the file animates nothing (or cannot be read).
    static uint32_t CheckAnimated(const CByteSpan& file);

    // The checked model of the file's bytes, or null (logged) when they cannot give one.
    // force reads the bones even when nothing animates.
    static std::unique_ptr<CVornXModel> Read(const void* data, size_t size, bool force);
    // The same through the engine's file system, after FileNameFor; null for an absent or
    // empty file.
    static std::unique_ptr<CVornXModel> ReadFile(const std::string& name, bool force);

private:
    static std::unique_ptr<CVornXModel> ReadNamed(const void* data, size_t size, bool force,
                                                  const char* name);
};

} // namespace VornEngine
