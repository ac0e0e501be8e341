/*
 * Supplies the reflected objects that the attribute tests inspect, print and make fail. Each
 * RegisterFields calls the base version first and then adds its own fields to the table it is
 * given. The gadget's accessors are small functions that receive the object as a base pointer,
 * cast it down and work on its public members, so a test can compare a member with what went
 * through the table. Two of the classes report the same ID and therefore end up with one table,
 * while the third has an ID of its own.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "core/attributes/AttributeFields.h"
#include "platform/math/VornMath.h"

namespace VornTest
{
using namespace VornEngine;

// A small class with one field of every value type, for the reflection and manual tests.
class CGadget : public IAttributeFields
{
public:
    // The golden manual is printed from a gadget with these starting values, and the tests also
    // compare some of them directly, such as the 4 that ends range.
    int count = 3;
    int mode = 2;
    bool enabled = true;
    float scale = 1.5f;
    float range[2] = {0.25f, 4.0f};
    float offset[3] = {1, 2, 3};
    double weight = 0.125;
    Vector2 size{2, 4};
    Vector3 colour{0.5f, 0.25f, 1};
    Vector4 plane{0, 1, 0, -2};
    std::string label = "gear box";
    int actions = 0;

    // Tables are found by this number, so an unrelated class must not reuse it.
    int GetAttributeClassID() override { return 9001; }
    const char* GetAttributeClassName() override { return "CGadget"; }
    const char* GetAttributeClassDescription() override { return "a test gadget"; }

    void RegisterFields(CAttributeClass* c, bool override) override
    {
        // The base fields go in first and take indices 0 to 2; the tests count on Count following
        // at 3.
        IAttributeFields::RegisterFields(c, override);
        // The setter comes before the getter in the argument list. The plus sign turns each lambda
        // into a plain function pointer, which works only while it captures nothing, and the comma
        // expression stores the value and then returns S_OK.
        c->AddField(
            "Count", FieldType_Int,
            +[](IAttributeFields* o, int v) { return Self(o)->count = v, S_OK; },
            +[](IAttributeFields* o, int* v) { return *v = Self(o)->count, S_OK; }, ":int{0,10}",
            "how many", override);
        // An enum is read through an int pointer. The null in the setter place makes the field
        // read-only, so Set on it returns E_FAIL.
        c->AddField(
            "Mode", FieldType_Enum, nullptr,
            +[](IAttributeFields* o, int* v) { return *v = Self(o)->mode, S_OK; }, nullptr, nullptr,
            override);
        c->AddField(
            "Enabled", FieldType_Bool,
            +[](IAttributeFields* o, bool v) { return Self(o)->enabled = v, S_OK; },
            +[](IAttributeFields* o, bool* v) { return *v = Self(o)->enabled, S_OK; }, nullptr,
            "on or off", override);
        c->AddField(
            "Scale", FieldType_Float,
            +[](IAttributeFields* o, float v) { return Self(o)->scale = v, S_OK; },
            +[](IAttributeFields* o, float* v) { return *v = Self(o)->scale, S_OK; },
            ":float{0.5,2}", nullptr, override);
        // Both values come out of one call through two pointers, which a test reads with Get2.
        c->AddField(
            "Range", FieldType_Float_Float, nullptr,
            +[](IAttributeFields* o, float* a, float* b)
            {
                *a = Self(o)->range[0];
                *b = Self(o)->range[1];
                return S_OK;
            },
            nullptr, nullptr, override);
        c->AddField(
            "Offset", FieldType_Float_Float_Float, nullptr,
            +[](IAttributeFields* o, float* a, float* b, float* d)
            {
                *a = Self(o)->offset[0];
                *b = Self(o)->offset[1];
                *d = Self(o)->offset[2];
                return S_OK;
            },
            nullptr, nullptr, override);
        c->AddField(
            "Weight", FieldType_Double, nullptr,
            +[](IAttributeFields* o, double* v) { return *v = Self(o)->weight, S_OK; }, nullptr,
            nullptr, override);
        c->AddField(
            "Size", FieldType_Vector2, nullptr,
            +[](IAttributeFields* o, Vector2* v) { return *v = Self(o)->size, S_OK; }, nullptr,
            nullptr, override);
        // The vector setter takes a const reference while its getter fills a pointer; the
        // accessors have to match the signature expected for the field type.
        c->AddField(
            "Colour", FieldType_Vector3,
            +[](IAttributeFields* o, const Vector3& v) { return Self(o)->colour = v, S_OK; },
            +[](IAttributeFields* o, Vector3* v) { return *v = Self(o)->colour, S_OK; }, ":rgb",
            "tint", override);
        c->AddField(
            "Plane", FieldType_Vector4, nullptr,
            +[](IAttributeFields* o, Vector4* v) { return *v = Self(o)->plane, S_OK; }, nullptr,
            nullptr, override);
        // The setter copies the characters into label, so the caller's text may go away
        // afterwards, but it must not be null. The getter hands out a pointer into label, which
        // holds only until label changes or the gadget is destroyed.
        c->AddField(
            "Label", FieldType_String,
            +[](IAttributeFields* o, const char* v) { return Self(o)->label = v, S_OK; },
            +[](IAttributeFields* o, const char** v) { return *v = Self(o)->label.c_str(), S_OK; },
            nullptr, nullptr, override);
        // A deprecated field keeps its name in the table but has no accessors, so reading it gives
        // E_FAIL.
        c->AddField("Old Field", FieldType_Deprecated, nullptr, nullptr, nullptr, nullptr,
                    override);
        // The action of a void field sits in the setter place here, and Call runs it. Keep this
        // registration last, because a test expects Poke at the final index.
        c->AddField(
            "Poke", FieldType_void, +[](IAttributeFields* o) { return ++Self(o)->actions, S_OK; },
            nullptr, nullptr, "counts calls", override);
    }

private:
    // The cast is unchecked, so the accessors above may only be given a real CGadget. Sharing a
    // table does not make a CGadgetTwin a valid argument.
    static CGadget* Self(IAttributeFields* o) { return static_cast<CGadget*>(o); }
};

// A second class that reports the gadget's id: it shares the gadget's table.
class CGadgetTwin : public IAttributeFields
{
public:
    int GetAttributeClassID() override { return 9001; }
    const char* GetAttributeClassName() override { return "CGadgetTwin"; }
    void RegisterFields(CAttributeClass* c, bool override) override
    {
        IAttributeFields::RegisterFields(c, override);
        // Acts as a marker: finding this name in the table for 9001 would mean that the twin had
        // registered its own fields there.
        c->AddField("Twin Only", FieldType_Int, nullptr, nullptr, nullptr, nullptr, override);
    }
};

// Whose getter throws half way through its fields.
class CBrokenGadget : public IAttributeFields
{
public:
    int GetAttributeClassID() override { return 9002; }
    const char* GetAttributeClassName() override { return "CBrokenGadget"; }
    void RegisterFields(CAttributeClass* c, bool override) override
    {
        IAttributeFields::RegisterFields(c, override);
        // The return type is spelled out because the body only throws; without it the lambda would
        // return void and not fit the getter signature.
        c->AddField(
            "Throws", FieldType_Int, nullptr,
            +[](IAttributeFields*, int*) -> HRESULT { throw std::runtime_error("broken"); },
            nullptr, nullptr, override);
        // Comes after the throwing field so that a test can tell whether printing went on past the
        // error.
        c->AddField("After", FieldType_Int, nullptr, nullptr, nullptr, nullptr, override);
    }
};

} // namespace VornTest
