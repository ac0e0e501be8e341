// Height, normal and ray queries of a tile, its holes and its vertex access for editing.
#include <algorithm>
#include <cmath>

#include "platform/math/Ray.h"
#include "terrain/TerrainSettings.h"
#include "terrain/tile/CTerrain.h"

namespace VornEngine
{
namespace
{
// Answers where the ground is, which way it faces and where a ray meets it, all from one vertex
// grid. Public calls take world positions and subtract the tile's origin; the helpers work in
// local coordinates with elevation as the third value. Height, normal and ray queries cut each
// grid square along the same diagonal, so they agree on the surface. Rays descend the block tree
// and use each block's elevation range to skip whole areas. Holes live in a coarser grid that is
// made on first use and hides the surface from height and ray queries, but not from normals.
struct PlaneD
{
    double a = 0, b = 0, c = 1, d = 0;
};

// The plane through three vertices (x, y, elevation), its normal pointing up.
PlaneD PlaneThrough(const float* p0, const float* p1, const float* p2)
{
    double e1[3], e2[3];
    for (int k = 0; k < 3; ++k)
    {
        e1[k] = double(p1[k]) - p0[k];
        e2[k] = double(p2[k]) - p0[k];
    }
    PlaneD p;
    // Cross product of the two edges, in double so that small slopes survive large coordinates.
    p.a = e1[1] * e2[2] - e1[2] * e2[1];
    p.b = e1[2] * e2[0] - e1[0] * e2[2];
    p.c = e1[0] * e2[1] - e1[1] * e2[0];
    const double length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    // Three points on one line have no plane; the default, level at elevation 0, is returned
    // instead.
    if (length <= 0)
        return PlaneD();
    // The two triangles of a square come in opposite winding. Corners (0,0), (0,1), (1,0) give c =
    // -1 and are flipped, while (1,0), (1,1), (0,1) give c = 1 and are not.
    const double scale = p.c < 0 ? -1.0 / length : 1.0 / length;
    p.a *= scale;
    p.b *= scale;
    p.c *= scale;
    // Chosen so that a*x + b*y + c*z + d = 0 on the plane.
    p.d = -(p.a * p0[0] + p.b * p0[1] + p.c * p0[2]);
    return p;
}

int RoundHalfAway(float v)
{
    return static_cast<int>(std::round(v));
}
} // namespace

float CTerrain::GetElevation(float x, float z) const
{
    return GetElevationLocal(x - m_originX, z - m_originZ);
}

void CTerrain::GetNormal(float x, float z, float& nx, float& ny, float& nz) const
{
    GetNormalLocal(x - m_originX, z - m_originZ, nx, ny, nz);
}

// The triangle under a point inside the grid: its plane; false outside the tile.
static bool TriangleAt(const std::vector<float>& vertices, int W, int H, float spacing, float size,
                       float x, float y, PlaneD& plane)
{
    // Written as !(x >= 0) so that NaN is turned away as well, before it is cast to an index.
    if (vertices.empty() || !(x >= 0) || !(y >= 0) || x > size || y > size)
        return false;
    const int row = std::min(static_cast<int>(y / spacing), W - 2);
    const int column = std::min(static_cast<int>(x / spacing), H - 2);
    const int v = column + W * row;
    const float fx = x - column * spacing, fy = y - row * spacing;
    const float* p = vertices.data();
    // The cut runs from vertex v + 1 to v + W. With a spacing of 2, the offset (0.5, 0.5) sums to
    // 1 and lies in the triangle at v, while (1.5, 1) sums to 2.5 and lies in the other.
    if (fx + fy <= spacing)
        plane = PlaneThrough(p + 3 * v, p + 3 * (v + W), p + 3 * (v + 1));
    else
        plane = PlaneThrough(p + 3 * (v + 1), p + 3 * (v + W + 1), p + 3 * (v + W));
    return true;
}

float CTerrain::GetElevationLocal(float x, float y) const
{
    PlaneD plane;
    if (!TriangleAt(m_vertices, m_width, m_height, m_spacing, m_size, x, y, plane))
        return 0.0f;
    // A hole answers with a depth far below any ground, which differs from the 0 given outside the
    // tile.
    if (IsHole(x, y))
        return -1e9f;
    if (plane.c == 0)
        return 0.0f;
    // The plane equation solved for elevation.
    return static_cast<float>(-(plane.a * x + plane.b * y + plane.d) / plane.c);
}

void CTerrain::GetNormalLocal(float x, float y, float& nx, float& ny, float& nz) const
{
    PlaneD plane;
    if (!TriangleAt(m_vertices, m_width, m_height, m_spacing, m_size, x, y, plane))
    {
        // Outside the tile the normal points straight up, which ComputeNormals relies on for
        // vertices at the border.
        nx = ny = 0;
        nz = 1;
        return;
    }
    nx = static_cast<float>(plane.a);
    ny = static_cast<float>(plane.b);
    nz = static_cast<float>(plane.c);
}

void CTerrain::ComputeNormals(bool recompute)
{
    const size_t count = static_cast<size_t>(GetVertexCount());
    // Only the size is compared, so after heights change the caller has to pass true to get new
    // normals.
    if (!recompute && m_normals.size() == count * 3)
        return;
    m_normals.assign(count * 3, 0.0f);
    const double pi = 3.14159265358979323846;
    for (int r = 0; r < m_height; ++r)
    {
        for (int c = 0; c < m_width; ++c)
        {
            float sum[3] = {0, 0, 0};
            for (int k = 0; k < 8; ++k)
            {
                // Eight points on a circle of radius 1 around the vertex, at -22.5, 22.5, 67.5
                // degrees and so on. The offset keeps them off the grid lines and the diagonals,
                // where it would be a toss-up which triangle is hit.
                const double angle = -pi / 8 + k * pi / 4;
                float n[3];
                GetNormalLocal(static_cast<float>(c * m_spacing + std::cos(angle)),
                               static_cast<float>(r * m_spacing + std::sin(angle)), n[0], n[1],
                               n[2]);
                // A plain average that is not scaled back to length 1; on level ground it comes
                // out as (0, 0, 1).
                for (int a = 0; a < 3; ++a)
                    sum[a] += n[a] / 8;
            }
            float* out = &m_normals[(static_cast<size_t>(r) * m_width + c) * 3];
            std::copy(sum, sum + 3, out);
        }
    }
}

float CTerrain::IntersectRay(const Vector3& origin, const Vector3& direction, Vector3& hit) const
{
    // The ray uses y for the second ground axis and z for elevation, so the tile's Z origin is
    // taken from y.
    const Vector3 o(origin.x - m_originX, origin.y - m_originZ, origin.z);
    const float length = direction.Length();
    if (!(length > 0))
        return -1.0f;
    // With a unit direction, the distances returned are in world units however long the caller's
    // vector was.
    const Vector3 d = direction / length;
    // A tile without blocks is treated as a flat square at elevation 0: from height 10, straight
    // down, t is 10.
    if (m_root == nullptr)
    {
        if (d.z == 0)
            return -1.0f;
        const float t = -o.z / d.z;
        const Vector3 p = o + d * t;
        if (t < 0 || p.x < 0 || p.y < 0 || p.x > m_size || p.y > m_size)
            return -1.0f;
        hit = Vector3(p.x + m_originX, p.y + m_originZ, 0.0f);
        return t;
    }
    // Doubles as the range limit, since only hits nearer than this are taken.
    float best = 1e9f;
    Vector3 local;
    if (!RayBlock(*m_root, o, d, best, local))
        return -1.0f;
    hit = Vector3(local.x + m_originX, local.y + m_originZ, local.z);
    return best;
}

bool CTerrain::RayBlock(const TerrainBlock& block, const Vector3& o, const Vector3& d, float& best,
                        Vector3& hit) const
{
    const float* home = &m_vertices[static_cast<size_t>(block.home) * 3];
    const float extent = m_spacing * block.stride;
    // Gives the box some thickness, so that level ground, where minimum and maximum are equal, and
    // hits right on a border are not lost to rounding.
    const float pad = m_spacing * 1e-3f + 1e-3f;
    const Ray ray(o, d);
    if (!ray.HitsBox(
            Vector3(home[0] - pad, home[1] - pad, block.minElevation - pad),
            Vector3(home[0] + extent + pad, home[1] + extent + pad, block.maxElevation + pad)))
        return false;
    bool found = false;
    if (!block.IsLeaf())
    {
        for (int k = 0; k < 4; ++k)
            found = RayBlock(*block.Child(k), o, d, best, hit) || found;
        return found;
    }
    // Splits the index of the block's corner vertex: 138 in a grid 65 wide is column 8, row 2.
    const int column0 = block.home % m_width, row0 = block.home / m_width;
    for (int r = 0; r < block.stride; ++r)
        for (int c = 0; c < block.stride; ++c)
            found = RaySquare(column0 + c, row0 + r, o, d, best, hit) || found;
    return found;
}

bool CTerrain::RaySquare(int column, int row, const Vector3& o, const Vector3& d, float& best,
                         Vector3& hit) const
{
    const int v = column + row * m_width;
    auto at = [&](int index)
    {
        const float* p = &m_vertices[static_cast<size_t>(index) * 3];
        return Vector3(p[0], p[1], p[2]);
    };
    // The same split as in TriangleAt; change both together or rays and heights will disagree.
    const Vector3 corners[2][3] = {{at(v), at(v + m_width), at(v + 1)},
                                   {at(v + 1), at(v + m_width + 1), at(v + m_width)}};
    const Ray ray(o, d);
    const float x0 = at(v).x, y0 = at(v).y;
    const float sx = at(v + 1).x - x0, sy = at(v + m_width).y - y0;
    const float eps = 1e-4f * m_spacing;
    bool found = false;
    for (int t = 0; t < 2; ++t)
    {
        float distance = 0;
        if (!ray.IntersectTriangle(corners[t][0], corners[t][1], corners[t][2], distance))
            continue;
        const Vector3 p = ray.PointAt(distance);
        const float fx = p.x - x0, fy = p.y - y0;
        if (fx < -eps || fy < -eps || fx > sx + eps || fy > sy + eps)
            continue;
        // This is 0 at vertex v, 1 along the diagonal and 2 at the far corner. Both triangles
        // accept a little past 1, so a ray that meets the diagonal is not refused by both.
        const float diagonal = fx / sx + fy / sy;
        if ((t == 0 && diagonal > 1 + 1e-4f) || (t == 1 && diagonal < 1 - 1e-4f))
            continue;
        // The tolerance lets p fall slightly below 0, where HoleCell finds no cell, so it is
        // clamped first. A hit in a hole is dropped and the ray can go on to ground further away.
        if (distance >= best ||
            IsHole(std::clamp(p.x, 0.0f, m_size), std::clamp(p.y, 0.0f, m_size)))
            continue;
        best = distance;
        hit = p;
        found = true;
    }
    return found;
}

int CTerrain::HoleCell(float x, float y) const
{
    if (m_holeColumns <= 0 || !(m_spacing > 0) || !(x >= 0) || !(y >= 0))
        return -1;
    const float cellSize = kHoleScale * m_spacing;
    const float fc = x / cellSize, fr = y / cellSize;
    // Compared as floats before the cast, so a far-off point cannot overflow the int.
    if (fc >= m_holeColumns || fr >= m_holeRows)
        return -1;
    // With 16 columns and a cell size of 8, the point (20, 9) is in column 2, row 1, which is cell
    // 18.
    return m_holeColumns * static_cast<int>(fr) + static_cast<int>(fc);
}

void CTerrain::SetHole(float x, float y, bool hole)
{
    if (m_holes.empty())
    {
        // A grid narrower than one hole cell cannot have holes.
        if (m_width < kHoleScale)
            return;
        m_holeColumns = m_width / kHoleScale;
        m_holeRows = m_height / kHoleScale;
        m_holes.assign(static_cast<size_t>(m_holeColumns) * m_holeRows, 0);
    }
    const int cell = HoleCell(x, y);
    if (cell >= 0)
        m_holes[cell] = hole ? 1 : 0;
}

bool CTerrain::IsHole(float x, float y) const
{
    if (m_holes.empty())
        return false;
    const int cell = HoleCell(x, y);
    return cell >= 0 && m_holes[cell] != 0;
}

int CTerrain::GetVertexIndex(float x, float y) const
{
    if (!(m_spacing > 0))
        return -1;
    // Takes the nearest vertex, not the square's corner: at a spacing of 2, x = 3 gives 1.5 and
    // rounds to column 2.
    const int column = RoundHalfAway(x / m_spacing), row = RoundHalfAway(y / m_spacing);
    if (column < 0 || row < 0 || column >= m_width || row >= m_height)
        return -1;
    return row * m_width + column;
}

float CTerrain::GetVertexElevation(int index) const
{
    if (index < 0 || index >= GetVertexCount())
        return 0.0f;
    return m_vertices[static_cast<size_t>(index) * 3 + 2];
}

void CTerrain::SetVertexElevation(int index, float value, bool refresh)
{
    if (m_root == nullptr || index < 0 || index >= GetVertexCount() || !std::isfinite(value))
        return;
    m_vertices[static_cast<size_t>(index) * 3 + 2] = value;
    // Only ever raised here, so it stays an upper limit when the highest vertex is lowered.
    m_highest = std::max(m_highest, value);
    // RayBlock skips blocks by their stored elevation range, which this call is there to keep in
    // step with the new height.
    if (refresh)
        UpdateBlockElevation(index);
}

void CTerrain::SetVertexElevation(float x, float z, float value, bool refresh)
{
    // A position off the grid gives index -1, which the other overload ignores.
    SetVertexElevation(GetVertexIndex(x - m_originX, z - m_originZ), value, refresh);
}

CShapeBox CTerrain::GetBoundingBox() const
{
    CShapeBox box = m_highDetailBox;
    // An invalid box is returned unmoved, so the caller can still test for it.
    if (box.IsValid())
        box.Translate(Vector3(m_originX, m_originZ, 0));
    return box;
}

int CTerrain::GetCellIndex(float x, float y) const
{
    int column = 0, row = 0;
    float fx = 0, fy = 0;
    if (!GetCellAt(x, y, column, row, fx, fy))
        return -1;
    return column + row * m_cellsPerRow;
}

bool CTerrain::GetCellAt(float x, float y, int& column, int& row, float& fx, float& fy) const
{
    if (m_cells.empty() || !(m_cellWidth > 0) || !(m_cellHeight > 0) || !(x >= 0) || !(y >= 0))
        return false;
    const float cx = x / m_cellWidth, cy = y / m_cellHeight;
    column = static_cast<int>(cx);
    row = static_cast<int>(cy);
    fx = cx - column;
    fy = cy - row;
    // A point within a thousandth of the next cell counts as that cell's start, which absorbs
    // rounding: 2.9995 becomes column 3 with fx 0. In the last column there is no next cell and
    // the fraction stays.
    if (fx > 0.999f && column + 1 < m_cellsPerRow)
    {
        ++column;
        fx = 0;
    }
    if (fy > 0.999f && row + 1 < m_cellsPerColumn)
    {
        ++row;
        fy = 0;
    }
    // A point exactly on the far edge gives a column equal to m_cellsPerRow and is refused. The
    // output values have been written by then, so use them only when the result is true.
    if (column >= m_cellsPerRow || row >= m_cellsPerColumn)
        return false;
    return true;
}

} // namespace VornEngine
