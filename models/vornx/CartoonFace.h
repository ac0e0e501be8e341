#pragma once

// A character's cartoon face: seven components of 8 bytes (style, 16-bit colour, scale,
// rotation and two offsets), kept exactly as the appearance record carries them.

#include <cstdint>
#include <string>

namespace VornEngine
{

class CartoonFace
{
public:
    static constexpr int ComponentCount = 7;
    static constexpr int ComponentSize = 8;
    static constexpr int RecordSize = ComponentCount * ComponentSize;

    enum Property
    {
        PROP_STYLE = 0,
        PROP_COLOR = 1,
        PROP_SCALE = 2,
        PROP_ROTATION = 3,
        PROP_OFFSET_X = 4,
        PROP_OFFSET_Y = 5,
    };

    // Every style 0, opaque white, neutral scale, rotation and offsets; marked modified.
    CartoonFace();

    uint16_t GetStyle(int component) const;
    uint16_t GetColor16(int component) const;
    // The colour with each 4-bit channel widened to 8 bits (low nibble all ones), alpha on top.
    uint32_t GetColor(int component) const;
    float GetScale(int component) const;
    float GetRotation(int component) const;
    int GetOffsetX(int component) const;
    int GetOffsetY(int component) const;

    // A component's property as scripts see it; 0 for a component or property out of range.
    double GetProperty(int component, int property) const;
    // Sets one property and marks the face modified; false (nothing changed) out of range.
    bool SetProperty(int component, int property, double value);

    // A component picture's file: a name with '/' as it is, else the region's folder + name,
    // ".dds" added when it has no extension; empty for an empty name.
    static std::string MakeComponentTexturePath(int region, const std::string& name);
    // The component's quad corners on the 256 x 256 face (strip order: top left, top right,
    // bottom left, bottom right): its region's rectangle scaled, turned and moved about the
    // region's centre.
    void GetComponentQuad(int component, float corners[4][2]) const;

    const uint8_t* GetBytes() const { return m_bytes; }
    void SetBytes(const uint8_t bytes[RecordSize]);

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

private:
    const uint8_t* Component(int component) const { return m_bytes + component * ComponentSize; }
    uint8_t* Component(int component) { return m_bytes + component * ComponentSize; }

    uint8_t m_bytes[RecordSize];
    bool m_modified = true;
};

} // namespace VornEngine
