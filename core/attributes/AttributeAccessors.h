#pragma once

#include <string>
#include <type_traits>

#include "core/attributes/AttributeFields.h"

// Accessors made from a class's own methods, so that a class registers its fields without
// writing one static function per field:
//
//   c->AddField("Ctor Height", FieldType_Float, &SetByMethod<&CFoo::SetHeight>,
//               &GetByMethod<&CFoo::GetHeight>, nullptr, nullptr, override);
//
// A setter method takes the value (int, bool, float, double, const Vector3&, const char*...);
// a getter method returns it, and a getter returning const std::string& serves a string field.

namespace VornEngine
{
namespace AttributeDetail
{
template <typename M> struct SetterTraits;
template <class C, class R, class A> struct SetterTraits<R (C::*)(A)>
{
    using Class = C;
    using Arg = A;
};

template <typename T> struct GetterOut
{
    using Type = std::decay_t<T>;
};
template <> struct GetterOut<const std::string&>
{
    using Type = const char*;
};

template <typename M> struct GetterTraits;
template <class C, class R> struct GetterTraits<R (C::*)() const>
{
    using Class = C;
    using Result = R;
    using Out = typename GetterOut<R>::Type;
};
template <class C, class R> struct GetterTraits<R (C::*)()>
{
    using Class = C;
    using Result = R;
    using Out = typename GetterOut<R>::Type;
};
} // namespace AttributeDetail

template <auto Setter>
HRESULT SetByMethod(IAttributeFields* obj,
                    typename AttributeDetail::SetterTraits<decltype(Setter)>::Arg value)
{
    using Class = typename AttributeDetail::SetterTraits<decltype(Setter)>::Class;
    (static_cast<Class*>(obj)->*Setter)(value);
    return S_OK;
}

template <auto Getter>
HRESULT GetByMethod(IAttributeFields* obj,
                    typename AttributeDetail::GetterTraits<decltype(Getter)>::Out* value)
{
    using Traits = AttributeDetail::GetterTraits<decltype(Getter)>;
    using Class = typename Traits::Class;
    if constexpr (std::is_same_v<typename Traits::Result, const std::string&>)
        *value = (static_cast<Class*>(obj)->*Getter)().c_str();
    else
        *value = (static_cast<Class*>(obj)->*Getter)();
    return S_OK;
}

template <auto Action> HRESULT CallByMethod(IAttributeFields* obj)
{
    using Class = typename AttributeDetail::GetterTraits<decltype(Action)>::Class;
    (static_cast<Class*>(obj)->*Action)();
    return S_OK;
}

} // namespace VornEngine
