#pragma once

// The engine's value types: vectors, matrices, quaternions, planes, rays, boxes and colours.
#include "platform/math/Color.h"
#include "platform/math/GeometryHelpers.h"
#include "platform/math/MathConstants.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/ShapeAABB.h"
#include "platform/math/ShapeBox.h"
#include "platform/math/ShapeFrustum.h"
#include "platform/math/Shapes.h"
#include "platform/math/Vector.h"
#include "platform/math/Viewport.h"
