#pragma once

#include "platform/math/Ray.h"

namespace VornEngine
{

class CBaseObject;

// The best object a pick ray has hit so far: its distance along the ray and its size.
struct PickBest
{
    CBaseObject* object = nullptr;
    float distance = 0;
    float size = 0;
};

// The distance along the ray to the object's oriented box, or a negative value.
float IntersectPickBox(const Ray& ray, CBaseObject* object);

// Offers a hit of object at distance t and size s to best: the first hit becomes the best. A
// character keeps its place against a nearby non-character; a hit not nearer wins only when
// it is smaller, within twice the best's size, and the best is not a physics shape
// (bestIsShape); a nearer hit wins unless it is bigger and only slightly nearer. True when the
// hit became the best.
bool OfferPickHit(PickBest& best, bool bestIsShape, CBaseObject* object, float t, float s);

} // namespace VornEngine
