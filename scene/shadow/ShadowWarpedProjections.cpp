// The two projections that warp the map towards the eye: the perspective shadow map (the
// light seen in the camera's post-perspective space) and the trapezoidal shadow map (the
// view frustum's trapezoid in the light's view stretched over the map).

#include "scene/shadow/LightFrustum.h"
#include "scene/shadow/ShadowMap.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

namespace
{

constexpr float kFov = 1.0471976f;
constexpr float kTanHalfFov = 0.57735026f;

// The light's view and projection when it lies at infinity in post-perspective space: an
// orthographic fit of the unit cube seen along d.
Matrix4 OrthographicUnitCube(const Vector3& d, float& lightNear, float& lightFar)
{
    CShapeAABB cube;
    cube.SetMinMax(Vector3(-1, -1, 0), Vector3(1, 1, 1));
    const Vector3 centre(0, 0, 0.5f);
    float t = 0;
    cube.IntersectRay(t, centre, d);
    const Matrix4 V = Matrix4::LookAtLH(centre + d * (2 * t), centre, LightUpFor(d));
    CShapeAABB seen;
    cube.Transform(V, seen);
    const Vector3 lo = seen.GetMin(), hi = seen.GetMax();
    lightNear = lo.z;
    lightFar = hi.z;
    return V * Matrix4::OrthoOffCenterLH(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z);
}

} // namespace

bool CShadowMap::BuildPerspective(Matrix4& out)
{
    m_usedMode = PROJECTION_PERSPECTIVE;
    if (!PrepareBoxes())
        return false;
    const Vector3 L = Vector3::TransformNormal(m_lightDirection, m_view).Normalized();
    m_viewLightCosine = L.z;
    m_cameraAspect = m_source->GetCameraAspect();
    const float cameraFar = m_source->GetCameraFar();
    float zn = m_receiverNear, zf = m_receiverFar;

    Matrix4 T = Matrix4::Identity(), Pp;
    if (m_slideBack)
    {
        // A receiver range too deep for its near plane moves the virtual camera back.
        if (zf - zn > 0 && zf / (zf - zn) <= m_minFarRatio)
        {
            const float slide = (zf - zn) * 1.5f - zf + 0.0001f;
            zf += slide;
            zn += slide;
            m_slideBackDistance = slide;
        }
        T = Matrix4::Translation(0, 0, m_slideBackDistance);
        if (m_fitToReceivers)
        {
            CLightFrustum fit;
            fit.FitAlongDirection(m_receiverBoxes.data(), int(m_receiverBoxes.size()), T,
                                  Vector3(0, 0, 0), Vector3(0, 0, 1));
            Pp = Matrix4::PerspectiveLH(2 * zn * std::tan(fit.ax), 2 * zn * std::tan(fit.ay), zn,
                                        zf);
        }
        else
        {
            const float slid = cameraFar + m_slideBackDistance;
            const float ay = std::atan(cameraFar * kTanHalfFov / slid);
            const float tx = cameraFar * kTanHalfFov * m_cameraAspect / slid;
            Pp = Matrix4::PerspectiveLH(2 * tx * zn, 2 * zn * std::tan(ay), zn, zf);
        }
    }
    else
        Pp = Matrix4::PerspectiveFovLH(kFov, m_cameraAspect, zn, zf);

    // The light direction in post-perspective space: a point, or a direction at infinity.
    const Vector4 l = Vector4::Transform(Vector4(L.x, L.y, L.z, 0), Pp);
    m_lightBehind = l.w < 0;
    const Matrix4 TPp = T * Pp;
    Matrix4 VO;
    if (std::fabs(l.w) <= 0.001f)
    {
        VO = OrthographicUnitCube(Vector3(l.x, l.y, l.z).Normalized(), m_lightNear, m_lightFar);
        m_slideBackDistance = 0;
    }
    else
    {
        const Vector3 q(l.x / l.w, l.y / l.w, l.z / l.w);
        CShapeAABB unit;
        unit.SetMinMax(Vector3(-1, -1, 0), Vector3(1, 1, 1));
        CLightFrustum fit;
        if (m_lightBehind)
        {
            if (m_fitToReceivers)
                fit.FitToBoxes(m_receiverBoxes.data(), int(m_receiverBoxes.size()), TPp, q);
            else
                fit.FitToBoxes(&unit, 1, Matrix4::Identity(), q);
            const float k = std::max(0.3f * fit.nearPlane, 0.001f);
            VO = fit.view * Matrix4::PerspectiveLH(2 * std::tan(fit.ax) * -k,
                                                   2 * -k * std::tan(fit.ay), -k, k);
            m_lightNear = -k;
            m_lightFar = k;
        }
        else if (m_fitToReceivers)
        {
            fit.FitToBoxes(m_receiverBoxes.data(), int(m_receiverBoxes.size()), TPp, q);
            const float ay = std::max(fit.ay, 1e-4f);
            m_lightNear = std::max(0.6f * fit.nearPlane, 0.001f);
            m_lightFar = std::max(fit.farPlane, m_lightNear + 0.001f);
            VO = fit.view * Matrix4::PerspectiveFovLH(2 * ay, fit.ax / ay, m_lightNear, m_lightFar);
        }
        else
        {
            const Vector3 centre(0, 0, 0.5f);
            const float D = (centre - q).Length();
            m_lightNear = std::max(D - 3, 0.001f);
            m_lightFar = D + 3;
            VO = Matrix4::LookAtLH(q, centre, LightUpFor((centre - q).Normalized())) *
                 Matrix4::PerspectiveFovLH(2 * std::atan(1.5f / D), 1, m_lightNear, m_lightFar);
        }
    }
    out = TPp * VO;
    return true;
}

bool CShadowMap::BuildTrapezoidal(Matrix4& out)
{
    const Vector3 L = Vector3::TransformNormal(m_lightDirection, m_view).Normalized();
    m_viewLightCosine = L.z;
    if (std::fabs(m_viewLightCosine) >= kDegenerateLightCosine)
        return BuildOrthographic(out);
    m_usedMode = PROJECTION_TRAPEZOIDAL;
    if (!PrepareBoxes())
        return false;

    // The light's basis: x across, y up, depth away from the sun.
    const Vector3 side = Vector3(-L.y, L.x, 0).Normalized();
    const Vector3 up = Vector3::Cross(L, side);
    const Vector3 depth = -L;
    const Matrix4 basis(side.x, up.x, depth.x, 0, side.y, up.y, depth.y, 0, side.z, up.z, depth.z,
                        0, 0, 0, 0, 1);
    const CShapeFrustum frustum(m_projection);
    std::vector<Vector3>& points = m_points;
    points.assign(frustum.corners, frustum.corners + 8);
    for (const CShapeAABB& box : m_casterBoxes)
        AppendBoxCorners(box, points);
    for (Vector3& p : points)
        p = Vector3::TransformCoord(p, basis);
    float minX = 1e32f, maxX = -1e32f, minY = 1e32f, maxY = -1e32f, minZ = 1e32f, maxZ = -1e32f;
    for (size_t i = 0; i < points.size(); ++i)
    {
        if (i < 8)
        {
            minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
            minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
        }
        minZ = std::min(minZ, points[i].z), maxZ = std::max(maxZ, points[i].z);
    }
    const float shift = minZ <= 0 ? 1 - minZ : 0;
    const Matrix4 ortho = Matrix4::Translation(0, 0, shift) *
                          Matrix4::OrthoOffCenterLH(minX, maxX, minY, maxY, minZ + shift,
                                                    std::max(maxZ + shift, minZ + shift + 1e-3f));
    Matrix4 P = basis * ortho;

    // The frustum's corners in the light's post-projection space; the centre line runs from
    // the near face's centre to the far face's.
    Vector3 corner[8];
    Vector3 nearCentre, farCentre;
    for (int i = 0; i < 8; ++i)
    {
        corner[i] = Vector3::TransformCoord(frustum.corners[i], P);
        (i & 4 ? farCentre : nearCentre) += corner[i] * 0.25f;
    }
    Vector3 d(farCentre.x - nearCentre.x, farCentre.y - nearCentre.y, 0);
    if (d.Length() > 1e-5f)
    {
        d = d.Normalized();
        // The frame of the centre line: x across it, y along it from the near centre.
        auto along = [&](const Vector3& c)
        { return (c.x - nearCentre.x) * d.x + (c.y - nearCentre.y) * d.y; };
        auto across = [&](const Vector3& c)
        { return (c.x - nearCentre.x) * d.y - (c.y - nearCentre.y) * d.x; };
        float top = 1e32f, base = -1e32f;
        for (const Vector3& c : corner)
            top = std::min(top, along(c)), base = std::max(base, along(c));
        const float lambda = base - top;
        const float delta = lambda * m_focusFraction;
        // The focus line lands on the 80 % line of the map (xi = -0.6).
        const float eta = 0.4f * lambda * delta / (1.6f * lambda - 2 * delta);
        // u: distance from the trapezoid's apex, eta above the top line.
        float s = 0;
        for (const Vector3& c : corner)
            s = std::max(s, std::fabs(across(c)) / (along(c) - top + eta));
        if (lambda > 1e-5f && eta > 0 && s > 0)
        {
            // Homogeneous x = across / s, w = u, y = a u + b (top -1, base +1), z = z eta.
            const float a = 1 + 2 * eta / lambda;
            const float b = -2 * eta * (eta + lambda) / lambda;
            const float acrossOffset = -nearCentre.x * d.y + nearCentre.y * d.x;
            const float uOffset = -nearCentre.x * d.x - nearCentre.y * d.y - top + eta;
            const Matrix4 trapezoid(d.y / s, a * d.x, 0, d.x, -d.x / s, a * d.y, 0, d.y, 0, 0, eta,
                                    0, acrossOffset / s, a * uOffset + b, 0, uOffset);
            P = P * trapezoid;
        }
    }
    AppendReceiverFit(P);
    out = P;
    return true;
}

} // namespace VornEngine
