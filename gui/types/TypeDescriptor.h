#pragma once

// Type descriptors: every GUI object reports its type through one (the type manager owns
// them), and code decides by its id what an object is and whether it holds children. The
// value types (void, int, float, double) also check a text against their range.

#include <string>

namespace VornEngine
{

// The ids of the type manager's table.
enum TypeId : int
{
    TYPE_VOID = 0,
    TYPE_INT = 1,
    TYPE_FLOAT = 3,
    TYPE_DOUBLE = 5,
    TYPE_GUIROOT = 10,
    TYPE_GUITEXT = 11,
    TYPE_GUIVIDEO = 12,
    TYPE_GUIBUTTON = 13,
    TYPE_GUIEDITBOX = 14,
    TYPE_GUIIMEEDITBOX = 15,
    TYPE_GUISCROLLBAR = 16,
    TYPE_GUILISTBOX = 17,
    TYPE_GUITOOLTIP = 18,
    TYPE_GUIPAINTER = 19,
    TYPE_GUISLIDER = 20,
    TYPE_GUIGRID = 21,
    TYPE_GUICANVAS = 22,
    TYPE_GUICONTAINER = 23,
};

// Results of CTypeDescriptor::Validate.
enum ValidateResult : int
{
    VALIDATE_OK = 0,
    VALIDATE_TOO_BIG = 1,
    VALIDATE_TOO_SMALL = 2,
    VALIDATE_MISSING = 4,
};

class CTypeDescriptor
{
public:
    CTypeDescriptor(std::string name, int id) : m_name(std::move(name)), m_id(id) {}

    const std::string& GetTypeName() const { return m_name; }
    // Whether the text is a value of the type (VALIDATE_OK) or out of its range; text may be
    // null. Types that hold no values accept any text.
    virtual int Validate(const char* text) const;
    bool Equals(const CTypeDescriptor& other) const { return other.m_id == m_id; }
    // Compares at most the first 10 characters, ignoring ASCII case; null gives false.
    bool IsType(const char* name) const;
    bool IsTypeId(int id) const { return id == m_id; }
    int GetTypeId() const { return m_id; }
    // Whether objects of the type hold children (GUI types only).
    virtual bool IsContainer() const { return false; }
    virtual ~CTypeDescriptor() = default;

private:
    std::string m_name;
    int m_id;
};

class CVoidType : public CTypeDescriptor
{
public:
    CVoidType() : CTypeDescriptor("void", TYPE_VOID) {}
    int Validate(const char* text) const override;
};

class CIntType : public CTypeDescriptor
{
public:
    CIntType() : CTypeDescriptor("int", TYPE_INT) {}
    int Validate(const char* text) const override;
};

class CFloatType : public CTypeDescriptor
{
public:
    CFloatType() : CTypeDescriptor("float", TYPE_FLOAT) {}
    int Validate(const char* text) const override;
};

class CDoubleType : public CTypeDescriptor
{
public:
    CDoubleType() : CTypeDescriptor("double", TYPE_DOUBLE) {}
    int Validate(const char* text) const override;
};

class CGUIType : public CTypeDescriptor
{
public:
    CGUIType(std::string name, int id, bool container)
        : CTypeDescriptor(std::move(name), id), m_container(container)
    {
    }
    bool IsContainer() const override { return m_container; }

private:
    bool m_container;
};

} // namespace VornEngine
