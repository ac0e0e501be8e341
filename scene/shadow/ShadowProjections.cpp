// The light-space fits of the shadow map: boxes of the frame in view space, then one matrix
// from view space to the map's clip space per projection mode.

#include "scene/shadow/ShadowMap.h"

#include "core/globals/EngineGlobals.h"
#include "core/report/Report.h"
#include "scene/shadow/LightFrustum.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

namespace
{

// Sixty degrees in radians. BuildOrthographic uses it directly as a slope: 1.047 exceeds tan 30 =
// 0.577, so its unfitted box encloses a frustum of that opening.
constexpr float kFov = 1.0471976f;

} // namespace

// m_usedMode must be set before the call, because it decides how terrain joins the receivers.
// Returns false without receivers, and the builders then leave their output matrix untouched.
bool CShadowMap::PrepareBoxes()
{
    const Matrix4 M = m_world * m_view;
    m_casterBoxes.clear();
    m_receiverBoxes.clear();
    const Vector3 origin = m_source->GetRenderOrigin();
    std::vector<CShapeAABB> world;
    auto toView = [&](std::vector<CShapeAABB>& out)
    {
        for (CShapeAABB box : world)
        {
            box.center = box.center - origin;
            box.Transform(M, box);
            out.push_back(box);
        }
    };
    m_source->GetCasterBoxes(world);
    toView(m_casterBoxes);
    world.clear();
    m_source->GetReceiverBoxes(world);
    toView(m_receiverBoxes);
    // The terrain blocks arrive in view space already, while the single world box of the other
    // modes still has to go through toView.
    if (m_usedMode == PROJECTION_PERSPECTIVE || m_usedMode == PROJECTION_LIGHT_SPACE)
    {
        const CShapeFrustum frustum(m_projection);
        m_source->GetTerrainBoxes(m_receiverBoxes, M, frustum, 700, 2);
        if (EngineGlobals::WillGenerateReport())
            EngineGlobals::GetReport()->SetValue("TerrainBBNum", double(m_receiverBoxes.size()));
    }
    else
    {
        CShapeAABB terrain;
        if (m_source->GetTerrainBox(terrain))
        {
            world.assign(1, terrain);
            toView(m_receiverBoxes);
        }
    }
    if (m_receiverBoxes.empty())
        return false;
    const float cameraNear = m_source->GetCameraNear(), cameraFar = m_source->GetCameraFar();
    float nearest = 1e32f, farthest = 0;
    for (const CShapeAABB& box : m_receiverBoxes)
    {
        nearest = std::min(nearest, box.GetMin().z);
        farthest = std::max(farthest, box.GetMax().z);
    }
    // Clamped to the camera's range: boxes spanning z -20 to 300 under planes 1 and 1000 give 1 to
    // 300.
    m_receiverNear = std::max(cameraNear, nearest);
    m_receiverFar = std::min(farthest, cameraFar);
    m_slideBackDistance = 0;
    return true;
}

// Stretches the receivers' projected bounds, cut to the map's -1 to 1 square, over the whole map.
// P stays as it was when nothing overlaps that square.
void CShadowMap::AppendReceiverFit(Matrix4& P)
{
    if (!m_fitToReceivers || m_receiverBoxes.empty())
        return;
    std::vector<Vector3>& corners = m_fitPoints;
    corners.clear();
    for (const CShapeAABB& box : m_receiverBoxes)
        AppendBoxCorners(box, corners);
    for (Vector3& c : corners)
        c = Vector3::TransformCoord(c, P);
    CShapeAABB bounds;
    bounds.SetFromPoints(corners.data(), int(corners.size()));
    const Vector3 lo = bounds.GetMin(), hi = bounds.GetMax();
    const float x0 = std::max(lo.x, -1.0f), x1 = std::min(hi.x, 1.0f);
    const float y0 = std::max(lo.y, -1.0f), y1 = std::min(hi.y, 1.0f);
    const float wx = x1 - x0, wy = y1 - y0;
    if (wx <= 0 || wy <= 0)
        return;
    const float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
    // Touches x and y only, so depth is kept. With x0 = -0.5 and x1 = 1, wx is 1.5 and cx 0.25:
    // scale 1.333 and offset -0.333 send -0.5 to -1 and 1 to 1.
    const Matrix4 fit(2 / wx, 0, 0, 0, 0, 2 / wy, 0, 0, 0, 0, 1, 0, -2 * cx / wx, -2 * cy / wy, 0,
                      1);
    P = P * fit;
}

bool CShadowMap::BuildLightSpacePerspective(Matrix4& out)
{
    const Vector3 L = Vector3::TransformNormal(m_lightDirection, m_view).Normalized();
    m_viewLightCosine = L.z;
    // With the light nearly along the view axis, side would lose its direction and the sine that
    // divides the near distance would approach zero.
    if (std::fabs(m_viewLightCosine) >= kDegenerateLightCosine)
        return BuildOrthographic(out);
    m_usedMode = PROJECTION_LIGHT_SPACE;
    if (!PrepareBoxes())
        return false;
    std::vector<Vector3>& points = m_points;
    const CShapeFrustum frustum(m_projection);
    points.assign(frustum.corners, frustum.corners + 8);
    for (const CShapeAABB& box : m_casterBoxes)
        AppendBoxCorners(box, points);

    // Both axes are perpendicular to L, and up.z comes out positive, so z in A's space grows away
    // from the viewer while y runs along L.
    const Vector3 side = Vector3(-L.y, L.x, 0).Normalized();
    const Vector3 up = Vector3::Cross(L, side);
    const Matrix4 A(side.x, L.x, up.x, 0, side.y, L.y, up.y, 0, side.z, L.z, up.z, 0, 0, 0, 0, 1);
    for (Vector3& p : points)
        p = Vector3::TransformCoord(p, A);
    CShapeAABB bounds;
    bounds.SetFromPoints(points.data(), int(points.size()));

    const float cameraNear = m_source->GetCameraNear(), cameraFar = m_source->GetCameraFar();
    const float sine = std::sqrt(1 - m_viewLightCosine * m_viewLightCosine);
    // Averages near + sqrt(near * far) of receivers and camera, and grows as the light nears the
    // view axis. Both ranges at 1 to 100 give 11.1 for a sine of 1 and 22.1 for 0.5.
    float n = (m_receiverNear + std::sqrt(m_receiverNear * m_receiverFar) + cameraNear +
               std::sqrt(cameraNear * cameraFar)) /
                  (2 * sine) +
              0.1f;
    m_optimalNear = n;
    n = (n - 0.1f) * m_nearScale + 0.1f;
    // The eye sits n before the nearest point, so q.z is at least n and the divisions below do not
    // meet zero.
    const Vector3 c(bounds.center.x, bounds.center.y, bounds.GetMin().z - n);
    float tx = 0, ty = 0, zmax = 0;
    for (const Vector3& p : points)
    {
        const Vector3 q = p - c;
        tx = std::max(tx, std::fabs(q.x / q.z));
        ty = std::max(ty, std::fabs(q.y / q.z));
        zmax = std::max(zmax, q.z);
    }
    // Turns the warped volume so the map looks along the light: y becomes z - 0.5 and z becomes
    // 1.5 - y. Warped y of 1 lands at depth 0.5 and -1 at 2.5, which OrthoLH maps to 0 and 1.
    const Matrix4 R(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, -0.5f, 1.5f, 1);
    Matrix4 P = A * Matrix4::Translation(-c) *
                Matrix4::PerspectiveLH(2 * tx * n, 2 * n * ty, n, zmax) * R *
                Matrix4::OrthoLH(2, 1, 0.5f, 2.5f);
    AppendReceiverFit(P);
    out = P;
    return true;
}

// Sets the mode itself, so a fallback from another builder also gets the whole terrain box.
bool CShadowMap::BuildOrthographic(Matrix4& out)
{
    m_usedMode = PROJECTION_ORTHOGRAPHIC;
    if (!PrepareBoxes())
        return false;
    const Vector3 L = Vector3::TransformNormal(m_lightDirection, m_view).Normalized();
    m_viewLightCosine = L.z;
    m_cameraAspect = m_source->GetCameraAspect();
    const float cameraNear = m_source->GetCameraNear(), cameraFar = m_source->GetCameraFar();
    CShapeAABB receivers;
    if (m_fitToReceivers)
        receivers.SetFromAABBs(m_receiverBoxes.data(), int(m_receiverBoxes.size()));
    else
        receivers.SetMinMax(
            Vector3(-cameraFar * m_cameraAspect * kFov, -cameraFar * kFov, cameraNear),
            Vector3(cameraFar * m_cameraAspect * kFov, cameraFar * kFov, cameraFar));
    CShapeAABB all = receivers;
    if (!m_casterBoxes.empty())
    {
        all.SetFromAABBs(m_casterBoxes.data(), int(m_casterBoxes.size()));
        all.ExtendByAABBs(&receivers, 1);
    }
    float t = 0;
    all.IntersectRay(t, receivers.center, L);
    const Vector3 eye = receivers.center + L * (2 * t);
    const Matrix4 V = Matrix4::LookAtLH(eye, receivers.center, LightUpFor(L));
    CShapeAABB r, u;
    receivers.Transform(V, r);
    all.Transform(V, u);
    // The receivers alone set width, height and far plane; near comes from the joint box so
    // casters in front of them still count. Casters at 10 to 40 and receivers at 30 to 90 give
    // depth 10 to 90.
    out = V * Matrix4::OrthoOffCenterLH(r.GetMin().x, r.GetMax().x, r.GetMin().y, r.GetMax().y,
                                        u.GetMin().z, r.GetMax().z);
    return true;
}

} // namespace VornEngine
