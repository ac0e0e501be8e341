/*
 * Defines the vector value types and their arithmetic, mostly inline and constexpr. Compound
 * operators are built on the binary ones, != on ==, and the static Normalize on the member
 * Normalized, so a change to the base form carries over to the other. Functions that need a matrix
 * or viewport are declared here and defined out of line. Matrices are applied to row vectors.
 */
#pragma once

#include <type_traits>

#include <cmath>

// Two-, three- and four-component float vectors with the layout of the device's vector types.
// Normalising a zero vector gives the zero vector.
namespace VornEngine
{

// Declarations are enough here because both types are used by reference, which spares users of
// this header their definitions.
struct Matrix4;
struct Viewport;

// Plain value type with public fields. TransformCoord takes it as (x, y, 0), so the z row of a
// matrix adds nothing.
struct Vector2
{
    // The defaults make Vector2() the zero vector, which Normalized relies on for its fallback.
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(const Vector2& v) const { return {x + v.x, y + v.y}; }
    constexpr Vector2 operator-(const Vector2& v) const { return {x - v.x, y - v.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor isn't checked: with IEEE floats 0 gives infinities or NaN. Normalized tests the
    // length before it comes here.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // The sum is finished before the assignment, so v += v is well defined and doubles the vector.
    Vector2& operator+=(const Vector2& v) { return *this = *this + v; }
    Vector2& operator-=(const Vector2& v) { return *this = *this - v; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison without tolerance, so results that differ by rounding are unequal. A NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2& v) const { return x == v.x && y == v.y; }
    constexpr bool operator!=(const Vector2& v) const { return !(*this == v); }

    float Length() const { return std::sqrt(LengthSq()); }
    // Saves the square root when lengths are just compared, as long as the other side is squared
    // too.
    constexpr float LengthSq() const { return x * x + y * y; }
    Vector2 Normalized() const;

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product: positive when b turns counter-clockwise from a.
    static constexpr float CCW(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
    static Vector2 Normalize(const Vector2& v) { return v.Normalized(); }
    // s isn't clamped: from 2 to 6, s = 0.25 gives 3 and s = 1.5 runs past the end to 8.
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float s)
    {
        return {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)};
    }
    static Vector2 Minimize(const Vector2& a, const Vector2& b);
    static Vector2 Maximize(const Vector2& a, const Vector2& b);
    // As a point (w = 1, divided by the resulting w) and as a direction (no translation).
    static Vector2 TransformCoord(const Vector2& v, const Matrix4& m);
    static Vector2 TransformNormal(const Vector2& v, const Matrix4& m);
};

// Serves as both point and direction. The type doesn't record which, so the caller chooses
// TransformCoord or TransformNormal.
struct Vector3
{
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& v) { return *this = *this + v; }
    Vector3& operator-=(const Vector3& v) { return *this = *this - v; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const Vector3& v) const { return !(*this == v); }

    float Length() const { return std::sqrt(LengthSq()); }
    // The squares can overflow a float long before the components do: 1e20 squared becomes
    // infinity, Length returns infinity, and Normalized then gives the zero vector.
    constexpr float LengthSq() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const;

    static constexpr float Dot(const Vector3& a, const Vector3& b)
    {
        // With a unit b this is the signed length of a along b, and its sign tells the side of a
        // plane.
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Argument order matters, as swapping a and b negates the result: (1, 0, 0) x (0, 1, 0) = (0,
    // 0, 1). Parallel inputs give the zero vector.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Normalize(const Vector3& v) { return v.Normalized(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float s)
    {
        return {a.x + s * (b.x - a.x), a.y + s * (b.y - a.y), a.z + s * (b.z - a.z)};
    }
    // Folding a set of points through Minimize and Maximize yields the two corners of their
    // axis-aligned bounds.
    static Vector3 Minimize(const Vector3& a, const Vector3& b);
    static Vector3 Maximize(const Vector3& a, const Vector3& b);
    // Cubic Hermite spline through p1 (tangent t1) and p2 (tangent t2).
    static Vector3 Hermite(const Vector3& p1, const Vector3& t1, const Vector3& p2,
                           const Vector3& t2, float s);
    // Catmull-Rom spline between p1 and p2.
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                              const Vector3& p3, float s);
    // p1 + f (p2 - p1) + g (p3 - p1).
    static Vector3 BaryCentric(const Vector3& p1, const Vector3& p2, const Vector3& p3, float f,
                               float g);

    // As a point (w = 1, divided by the resulting w unless it is 0) and as a direction.
    static Vector3 TransformCoord(const Vector3& v, const Matrix4& m);
    static Vector3 TransformNormal(const Vector3& v, const Matrix4& m);

    // Object space to screen (x, y in pixels, z in the viewport's depth range) and back.
    static Vector3 Project(const Vector3& v, const Viewport& viewport, const Matrix4& projection,
                           const Matrix4& view, const Matrix4& world);
    static Vector3 Unproject(const Vector3& v, const Viewport& viewport, const Matrix4& projection,
                             const Matrix4& view, const Matrix4& world);
};

// Homogeneous vector. The arithmetic, dot product and length treat w as an ordinary fourth
// component, so (0, 0, 0, 1) has length 1.
struct Vector4
{
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A w of 1 makes a matrix's translation row apply in Transform, and a w of 0 cancels it.
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr Vector4 operator+(const Vector4& v) const
    {
        return {x + v.x, y + v.y, z + v.z, w + v.w};
    }
    constexpr Vector4 operator-(const Vector4& v) const
    {
        return {x - v.x, y - v.y, z - v.z, w - v.w};
    }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    Vector4& operator+=(const Vector4& v) { return *this = *this + v; }
    Vector4& operator-=(const Vector4& v) { return *this = *this - v; }
    Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector4& v) const
    {
        return x == v.x && y == v.y && z == v.z && w == v.w;
    }
    constexpr bool operator!=(const Vector4& v) const { return !(*this == v); }

    // Drops w without dividing by it. For a projected point the caller divides, as
    // Vector3::TransformCoord does.
    constexpr Vector3 XYZ() const { return {x, y, z}; }
    float Length() const { return std::sqrt(LengthSq()); }
    constexpr float LengthSq() const { return x * x + y * y + z * z + w * w; }
    Vector4 Normalized() const;

    static constexpr float Dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Normalize(const Vector4& v) { return v.Normalized(); }
    // Also blends w. s = 0 gives a, and values outside 0 to 1 extrapolate.
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float s)
    {
        return a + (b - a) * s;
    }
    // Row vector times matrix.
    static Vector4 Transform(const Vector4& v, const Matrix4& m);
    // (x, y, z, 1) times matrix, not divided by w.
    static Vector4 Transform(const Vector3& v, const Matrix4& m);
};

// Lets the scalar stand on the left. It forwards to the member operator, so both orders give the
// same result.
constexpr Vector2 operator*(float s, const Vector2& v)
{
    return v * s;
}
constexpr Vector3 operator*(float s, const Vector3& v)
{
    return v * s;
}
constexpr Vector4 operator*(float s, const Vector4& v)
{
    return v * s;
}

// The layouts of the device's vector types: vertex and constant data is copied as it stands.
static_assert(sizeof(Vector2) == 8 && sizeof(Vector3) == 12 && sizeof(Vector4) == 16);
// Copying raw bytes is defined just for trivially copyable types. A virtual function or a
// hand-written copy constructor added to either struct would stop the build here.
static_assert(std::is_trivially_copyable_v<Vector3> && std::is_trivially_copyable_v<Vector4>);

} // namespace VornEngine
