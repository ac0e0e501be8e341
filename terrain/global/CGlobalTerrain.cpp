/*
 * Routes each terrain request to whichever terrain is present, a single CTerrain or a
 * TerrainLattice, with m_mode choosing between them. Creation first empties the object, then fills
 * one of the two pointers; the mode number outlives Cleanup, so methods test the pointer as well
 * as the mode. Update copies the scene's camera into the shared TerrainView and tessellates, and
 * Render draws the result. Callers work with y as the height, while the single tile's normals and
 * the rays given to either terrain have z as the height, so components are swapped on the way in
 * and out. Most of the brushes need a lattice and do nothing in mode 0.
 */
#include "terrain/global/CGlobalTerrain.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/assets/TextureEntity.h"
#include "core/attributes/AttributeAccessors.h"
#include "core/effects/EffectLibrary.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "platform/log/OutputLog.h"
#include "terrain/TerrainServices.h"
#include "terrain/TerrainSettings.h"
#include "terrain/TerrainView.h"
#include "terrain/heightfield/HeightField.h"
#include "terrain/heightfield/TerrainElevationReader.h"
#include "terrain/heightfield/TerrainFilters.h"
#include "terrain/lattice/TerrainLattice.h"
#include "terrain/lattice/TerrainLatticeLoader.h"
#include "terrain/tile/CTerrain.h"
#include "terrain/tile/TerrainAssets.h"

namespace VornEngine
{
namespace
{
// GetVertexSpacing falls back to this when there is no terrain or no positive spacing to report,
// so its callers get a value they can divide by.
constexpr float kNoTerrainSpacing = 4.1666665f;

// Getter with the signature the attribute fields expect; it goes through the virtual IsModified,
// so for the terrain it also reflects the scene's state.
HRESULT GetIsModifiedField(IAttributeFields* obj, bool* value)
{
    *value = obj->IsModified();
    return S_OK;
}

// Rounds to the nearest multiple of spacing, with halves going away from zero: with spacing 4,
// 10.3 gives 12, 9 gives 8 and -10 gives -12. The spacing must not be zero.
float Snap(float value, float spacing)
{
    return spacing * std::round(value / spacing);
}
} // namespace

CGlobalTerrain::CGlobalTerrain()
{
    // The effect library turns terrain lighting on and off with the shader level.
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        effects->SetTerrainLightingTarget(this);
}

CGlobalTerrain::~CGlobalTerrain()
{
    // The library holds a plain pointer to this object, so it is withdrawn before the tiles go.
    // The manager is looked up again because it can be null here even if the constructor found
    // one.
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        effects->SetTerrainLightingTarget(nullptr);
    Cleanup();
}

bool CGlobalTerrain::IsLightingEnabled() const
{
    // The flag lives in the shared TerrainSettings, not in this object, so EnableLighting and this
    // query see the same value as any other reader of the settings.
    return TerrainSettings::GetInstance().lighting;
}

void CGlobalTerrain::RegisterFields(CAttributeClass* c, bool override)
{
    using G = CGlobalTerrain;
    IAttributeFields::RegisterFields(c, override);
    c->AddField("ClassID", FieldType_Int, nullptr, &GetClassIDField, nullptr, nullptr, override);
    c->AddField("ClassName", FieldType_String, nullptr, &GetClassNameField, nullptr, nullptr,
                override);
    // With no setter given, this field can only be read; RenderTerrain below has both a setter and
    // a getter.
    c->AddField("IsModified", FieldType_Bool, nullptr, &GetIsModifiedField, nullptr, nullptr,
                override);
    c->AddField("RenderTerrain", FieldType_Bool, &SetByMethod<&G::SetRenderTerrain>,
                &GetByMethod<&G::IsRenderTerrain>, nullptr, nullptr, override);
}

// Leaves m_mode, m_defaultHeight and m_renderTerrain as they are. After a lattice is removed the
// mode is still 1 with a null m_lattice, which is why the mode alone never proves that terrain
// exists.
void CGlobalTerrain::Cleanup()
{
    m_tile.reset();
    // The lattice was built with a raw pointer to the loader, so it has to be destroyed while the
    // loader still exists.
    m_lattice.reset();
    m_loader.reset();
    // Makes the next Update tessellate even if the camera has not moved, since a new terrain
    // starts without any tessellation.
    m_tessellated = false;
}

bool CGlobalTerrain::HasTerrain() const
{
    return m_mode == 1 ? m_lattice != nullptr : m_tile != nullptr;
}

// The old terrain is gone before the file is looked at, so an empty name or a file that does not
// open ends with no terrain and no message.
void CGlobalTerrain::CreateTerrain(const std::string& configFile)
{
    Cleanup();
    TerrainServices::ResetOceanTiles();
    try
    {
        // The inner block closes the file before the loader or the tile is given the same path.
        std::string type;
        {
            CVornFile in;
            if (configFile.empty() || !in.OpenFile(configFile.c_str()))
                return;
            in.GetNextAttribute("type", type);
        }
        // Any other type, including a file with no type attribute, is taken as a single tile's
        // configuration.
        if (type == "lattice")
        {
            m_loader = std::make_unique<TerrainLatticeLoader>(configFile);
            m_lattice = std::make_unique<TerrainLattice>(m_loader.get());
            m_mode = 1;
            return;
        }
        m_tile = std::make_unique<CTerrain>(5000, 0.0f, 0.0f);
        m_mode = 0;
        if (!m_tile->LoadFromConfigFile(configFile))
        {
            // A load that returns false and one that throws end alike: the half-filled tile is
            // removed, so HasTerrain is false.
            OutputLog("Terrain creation failed.\n");
            Cleanup();
            return;
        }
        // Runs only after a complete load, once m_tile and m_mode are set, so code reached from
        // here already finds the tile through this object.
        m_tile->OnLoad();
    }
    catch (const std::exception& e)
    {
        Cleanup();
        WriteLogText(e.what());
        WriteLogText("\n");
        OutputLog("Terrain creation failed.\n");
    }
}

void CGlobalTerrain::CreateSingleTerrain(const std::string& heightmapFile, float size,
                                         float elevScale, int swapVertical,
                                         const std::string& mainTextureFile,
                                         const std::string& commonTextureFile, int maxBlockSize,
                                         float detailThreshold)
{
    Cleanup();
    TerrainServices::ResetOceanTiles();
    try
    {
        // The tile is filled through a local pointer and moved into m_tile only when every step
        // has succeeded. LoadTileElevation throws when the file cannot be read, and the partial
        // tile is then freed on the way to the handler.
        auto tile = std::make_unique<CTerrain>(5000, 0.0f, 0.0f);
        TerrainElevationReader::LoadTileElevation(*tile, heightmapFile, size, elevScale,
                                                  swapVertical > 0);
        tile->SetMainTexture(mainTextureFile, 8, 8);
        tile->SetCommonTexture(commonTextureFile);
        // Zero and negative block sizes become 1.
        tile->SetMaxBlockSize(std::max(1, maxBlockSize));
        tile->SetDetailThreshold(detailThreshold);
        m_tile = std::move(tile);
        m_mode = 0;
    }
    catch (const std::exception&)
    {
        Cleanup();
    }
}

void CGlobalTerrain::SetEyePosition(float x, float z)
{
    // Only a lattice pages tiles around the eye; a single tile ignores the call. Update sets the
    // position again from the view, so a value given here lasts until then.
    if (m_mode == 1 && m_lattice)
        m_lattice->SetEyePosition(x, z);
}

void CGlobalTerrain::Update(bool force)
{
    TerrainView& view = TerrainView::GetInstance();
    if (ITerrainScene* scene = TerrainServices::GetScene())
    {
        TerrainCamera camera;
        if (scene->GetCurrentCamera(camera))
        {
            // SetCamera overwrites the shared view, so the old matrix and origin are copied first
            // for the comparison below. The origin is compared too, because the matrix works on
            // positions relative to it and can stay equal while the origin moves.
            const Matrix4 before = view.viewProjection;
            const Vector3 origin = view.renderOrigin;
            view.SetCamera(camera.view, camera.projection, camera.viewportWidth,
                           camera.viewportHeight, scene->GetRenderOrigin());
            // Without a forced update the tiles keep their tessellation while the view stays.
            if (!force && m_tessellated && before == view.viewProjection &&
                origin == view.renderOrigin)
                return;
        }
    }
    // Also reached without a scene or a current camera; the view is then used as it stands, and
    // the terrain is tessellated on each call because the early return was not taken.
    m_tessellated = true;
    if (m_mode == 1 && m_lattice)
    {
        // The eye goes in before the lattice's update so that its window is chosen for this view
        // and not the previous one.
        m_lattice->SetEyePosition(view.eye.x, view.eye.z);
        m_lattice->Update();
    }
    else if (m_mode == 0 && m_tile)
    {
        m_tile->Tessellate();
    }
}

// Draws with the tessellation left by the last Update. m_renderTerrain is not consulted here; only
// the two bounding box queries look at it.
void CGlobalTerrain::Render()
{
    MatrixStack* world = EngineGlobals::GetWorldMatrixStack();
    // The identity must be on the stack before the effect library is told to refresh its
    // transforms, and the Pop at the end gives the caller its own world matrix back.
    world->Push(Matrix4::Identity());
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        effects->UpdateD3DPipelineTransform(true, false, false);
    if (m_mode == 1 && m_lattice)
        m_lattice->Render();
    else if (m_mode == 0 && m_tile)
        m_tile->Render();
    world->Pop();
}

void CGlobalTerrain::GetBoundingBoxes(std::vector<CShapeAABB>& boxes, const Matrix4* transform,
                                      const CShapeFrustum& frustum, size_t maxCount,
                                      int minBlockSize) const
{
    if (!m_renderTerrain)
        return;
    if (m_mode == 1 && m_lattice)
        m_lattice->GetBoundingBoxes(boxes, transform, frustum, maxCount, minBlockSize);
    else if (m_mode == 0 && m_tile)
        m_tile->GetBoundingBoxes(boxes, transform, frustum, maxCount, minBlockSize);
}

void CGlobalTerrain::InvalidateDeviceObjects()
{
    if (m_mode == 1 && m_lattice)
    {
        // Goes through the whole tile cache, not just the tiles in the window, since a cached tile
        // that is out of view may still hold buffers.
        for (const auto& entry : m_lattice->GetCache())
            entry.second.tile->InvalidateDeviceObjects();
    }
    else if (m_mode == 0 && m_tile)
    {
        m_tile->InvalidateDeviceObjects();
    }
}

void CGlobalTerrain::DeleteDeviceObjects()
{
    InvalidateDeviceObjects();
}

float CGlobalTerrain::GetElevation(float x, float z)
{
    if (m_mode == 1 && m_lattice)
        return m_lattice->GetElevation(x, z);
    if (m_mode == 0 && m_tile)
        return m_tile->GetElevation(x, z);
    // The default height stands in only when there is no terrain; with terrain, the lattice or
    // tile decides what a point outside it gives.
    return m_defaultHeight;
}

void CGlobalTerrain::GetNormal(float x, float z, float& nx, float& ny, float& nz)
{
    if (m_mode == 1 && m_lattice)
    {
        m_lattice->GetNormal(x, z, nx, ny, nz);
        return;
    }
    if (m_mode == 0 && m_tile)
    {
        // The tile's normal has its height component last, so the second and third components
        // change places: a tile normal (0.6, 0, 0.8) comes back as nx 0.6, ny 0.8, nz 0. The
        // starting values describe flat ground.
        float a = 0, b = 0, c = 1;
        m_tile->GetNormal(x, z, a, b, c);
        nx = a;
        ny = c;
        nz = b;
        return;
    }
    nx = nz = 0;
    ny = 1;
}

// Returns a distance along the ray, negative when there is no hit ahead. The hit coordinates are
// written only in some cases, so callers should test the result before they use them.
float CGlobalTerrain::IntersectRay(float ox, float oy, float oz, float dx, float dy, float dz,
                                   float& hx, float& hy, float& hz)
{
    // A vertical ray needs just one height lookup. From oy 50 over ground at 20, a downward ray
    // gives 30 and an upward one -30; the hit point is written in both cases. The result is in
    // world units whatever the length of dy.
    if (dx == 0 && dz == 0)
    {
        const float h = GetElevation(ox, oz);
        hx = ox;
        hy = h;
        hz = oz;
        return dy > 0 ? h - oy : oy - h;
    }
    if (HasTerrain())
    {
        Vector3 hit;
        // Height moves to the third component for the tile or lattice, and the hit is swapped back
        // below.
        const Vector3 origin(ox, oz, oy), direction(dx, dz, dy);
        const float distance = m_mode == 1 ? m_lattice->IntersectRay(origin, direction, hit)
                                           : m_tile->IntersectRay(origin, direction, hit);
        // A negative distance or one of 1e9 or more counts as a miss: the number is still
        // returned, but the caller's hit point stays untouched.
        if (distance >= 0 && distance < 1e9f)
        {
            hx = hit.x;
            hy = hit.z;
            hz = hit.y;
        }
        return distance;
    }
    // Without terrain the ground is a plane at the default height. A ray almost parallel to it
    // would make the division below blow up, so it is reported as a miss.
    if (std::fabs(dy) < 0.0001f)
        return -1.0f;
    // t counts multiples of the direction vector, so it is a distance only for a unit direction:
    // from oy 10 with dy -2 and a default height of 0 it is 5. A plane behind the origin gives a
    // negative t, with the hit point still written.
    const float t = (m_defaultHeight - oy) / dy;
    hx = ox + dx * t;
    hy = m_defaultHeight;
    hz = oz + dz * t;
    return t;
}

float CGlobalTerrain::GetLowestVisibleHeight()
{
    if (m_mode == 1 && m_lattice)
        return m_lattice->GetLowestHeight();
    if (m_mode == 0 && m_tile)
        return m_tile->GetLowestVisibleElevation();
    // Larger than any ordinary height, so a caller taking a minimum is not affected when there is
    // no terrain.
    return 1e9f;
}

// The box also stays as it was when there is no terrain, so callers should initialise it.
void CGlobalTerrain::GetBoundingBox(CShapeBox& box)
{
    if (!m_renderTerrain)
        return;
    if (m_mode == 1 && m_lattice)
        box = m_lattice->GetBoundingBox();
    else if (m_mode == 0 && m_tile)
        box = m_tile->GetBoundingBox();
}

float CGlobalTerrain::GetVertexSpacing()
{
    if (m_mode == 1 && m_lattice)
    {
        // The first cached tile that has data and a positive spacing answers for the whole
        // lattice. If none is loaded yet, the spacing is worked out as if a tile had 128 cells a
        // side: a width of 512 gives 4.
        for (const auto& entry : m_lattice->GetCache())
            if (!entry.second.tile->IsEmpty() && entry.second.tile->GetVertexSpacing() > 0)
                return entry.second.tile->GetVertexSpacing();
        const float spacing = m_lattice->GetTileWidth() / 128;
        return spacing > 0 ? spacing : kNoTerrainSpacing;
    }
    if (m_mode == 0 && m_tile && m_tile->GetVertexSpacing() > 0)
        return m_tile->GetVertexSpacing();
    return kNoTerrainSpacing;
}

void CGlobalTerrain::SnapPointToVertexGrid(float x, float z, float& sx, float& sz)
{
    // The outputs start as the input point, which is what the caller gets when no terrain can snap
    // it. The lattice then changes them in place.
    sx = x;
    sz = z;
    if (m_mode == 1 && m_lattice)
    {
        m_lattice->SnapPointToVertexGrid(sx, sz);
    }
    else if (m_mode == 0 && m_tile && !m_tile->IsEmpty())
    {
        sx = Snap(x, m_tile->GetVertexSpacing());
        sz = Snap(z, m_tile->GetVertexSpacing());
    }
}

CTerrain* CGlobalTerrain::GetTerrainAtPoint(float x, float z)
{
    if (m_mode == 1 && m_lattice)
        return m_lattice->GetTerrainAtPoint(x, z);
    // In mode 0 the coordinates are not checked: the tile is returned for any point, and null when
    // there is none.
    if (m_mode == 0)
        return m_tile.get();
    return nullptr;
}

int CGlobalTerrain::GetTextureCount(float x, float z)
{
    CTerrain* tile = GetTerrainAtPoint(x, z);
    return tile != nullptr ? tile->GetTextureSet().GetCount() : 0;
}

TextureEntity* CGlobalTerrain::GetTexture(float x, float z, int index)
{
    CTerrain* tile = GetTerrainAtPoint(x, z);
    if (tile == nullptr)
        return nullptr;
    // Detail textures are already in the tile's set, while the main and common textures are known
    // to it by file name and are looked up through the asset loader. Indices below -2 give null.
    if (index >= 0)
    {
        TerrainTexture* texture = tile->GetTextureSet().Get(index);
        return texture != nullptr ? texture->GetAsset() : nullptr;
    }
    if (index == -1)
        return LoadTerrainTextureAsset(tile->GetMainTextureFile());
    if (index == -2)
        return LoadTerrainTextureAsset(tile->GetCommonTextureFile());
    return nullptr;
}

bool CGlobalTerrain::ReplaceTexture(float x, float z, int index, TextureEntity* texture)
{
    CTerrain* tile = GetTerrainAtPoint(x, z);
    if (tile == nullptr || texture == nullptr)
        return false;
    // The tile records textures by name, so a texture without a file name is recorded by its key.
    const std::string name =
        !texture->GetFileName().empty() ? texture->GetFileName() : texture->GetKey().ToString();
    if (index == -1)
    {
        tile->SetMainTextureFile(name);
        return true;
    }
    if (index == -2)
    {
        // The tile is marked as modified only if the name really changes; asking for the texture
        // it already has still counts as success.
        if (name != tile->GetCommonTextureFile())
        {
            tile->SetCommonTexture(name);
            tile->SetContentModified(true, CTerrain::kModifiedElevationPath);
        }
        return true;
    }
    if (index < 0)
        return false;
    return tile->ReplaceDetailTexture(index, texture, name);
}

std::string CGlobalTerrain::GetTerrainElevFile(float x, float z)
{
    CTerrain* tile = GetTerrainAtPoint(x, z);
    return tile != nullptr ? tile->GetElevFile() : std::string();
}

std::string CGlobalTerrain::GetTerrainOnloadScript(float x, float z)
{
    CTerrain* tile = GetTerrainAtPoint(x, z);
    return tile != nullptr ? tile->GetOnloadScript() : std::string();
}

// Reports true as well when only the scene has changes, so it can hold even without terrain.
bool CGlobalTerrain::IsModified()
{
    if (m_mode == 1 && m_lattice && m_lattice->IsModified())
        return true;
    if (m_mode == 0 && m_tile && m_tile->IsModified())
        return true;
    ITerrainScene* scene = TerrainServices::GetScene();
    return scene != nullptr && scene->IsSceneModified();
}

void CGlobalTerrain::SetContentModified(float x, float z, bool on, unsigned mask)
{
    if (CTerrain* tile = GetTerrainAtPoint(x, z))
        tile->SetContentModified(on, mask);
}

void CGlobalTerrain::EnableLighting(bool enable)
{
    TerrainSettings& settings = TerrainSettings::GetInstance();
    // An unchanged setting returns early, which spares the tiles a needless rebuild of their
    // buffers.
    if (settings.lighting == enable)
        return;
    settings.lighting = enable;
    auto refresh = [enable](CTerrain& tile)
    {
        // Buffers are dropped in both directions because their vertices carry normals only with
        // lighting on. Normals are computed only when it is turned on, and only for tiles that
        // have elevations.
        tile.InvalidateDeviceObjects();
        if (enable && !tile.IsEmpty())
            tile.ComputeNormals(true);
    };
    if (m_mode == 1 && m_lattice)
    {
        for (const auto& entry : m_lattice->GetCache())
            refresh(*entry.second.tile);
    }
    else if (m_mode == 0 && m_tile)
    {
        refresh(*m_tile);
    }
}

void CGlobalTerrain::SetMaxTileCacheSize(int n)
{
    if (m_mode == 1 && m_lattice)
        m_lattice->SetMaxTileCacheSize(n);
}

void CGlobalTerrain::SaveTerrain(bool /*flag1*/, bool /*flag2*/)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32];
    // If the time cannot be converted or formatted, text has no defined content, so the message is
    // left out and the save goes on.
    if (localtime_r(&now, &local) != nullptr &&
        std::strftime(text, sizeof(text), "%I:%M:%S %p", &local) > 0)
        OutputLog("world saved at %s\r\n", text);
    if (m_mode == 1 && m_lattice)
    {
        m_lattice->SaveTerrain();
    }
    else if (m_mode == 0 && m_tile)
    {
        m_tile->SaveToFile(nullptr);
        m_tile->SetModified(false);
    }
    // Characters are saved whether or not there is terrain.
    if (ITerrainScene* scene = TerrainServices::GetScene())
    {
        const int saved = scene->SaveLocalCharacters();
        if (saved > 0)
            OutputLog("number of local characters saved : %d \r\n", saved);
    }
}

// Upper limit for the radius of the lattice brushes, so that one stroke spans at most one tile
// width.
float CGlobalTerrain::HalfTileWidth() const
{
    if (m_mode == 1 && m_lattice)
        return m_lattice->GetTileWidth() / 2;
    if (m_mode == 0 && m_tile)
        return m_tile->GetSize() / 2;
    return 0;
}

void CGlobalTerrain::Paint(TextureEntity* texture, float radius, float factor, float intensity,
                           bool erase, float x, float z)
{
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones; the brushes below use the same form.
    if (!(radius > 0))
        return;
    if (m_mode == 1 && m_lattice)
    {
        // The limit is a sixteenth of the tile width: 32 for a tile 512 wide.
        radius = std::min(radius, m_lattice->GetTileWidth() * 0.0625f);
        m_lattice->Paint(texture, radius, factor, intensity, erase, x, z);
    }
    else if (m_mode == 0 && m_tile && !m_tile->IsEmpty() && m_tile->GetCellsPerRow() > 0)
    {
        // Half a mask cell at most: a tile of size 512 with 8 cells per row allows 32. The test
        // for a positive cell count above keeps this from dividing by zero.
        radius = std::min(radius, m_tile->GetSize() / (2 * m_tile->GetCellsPerRow()));
        m_tile->SetContentModified(true, CTerrain::kModifiedMask);
        m_tile->Paint(texture, radius, factor, intensity, erase, x, z);
    }
}

void CGlobalTerrain::DigCircleFlat(float x, float z, float radius, float flatPercentage,
                                   float proportion)
{
    if (!(radius > 0) || m_mode != 1 || !m_lattice)
        return;
    m_lattice->DigCircleFlat(x, z, std::min(radius, HalfTileWidth()), flatPercentage, proportion);
}

void CGlobalTerrain::GaussianHill(float x, float z, float radius, float height, float sharpness,
                                  float smoothFactor)
{
    if (!(radius > 0) || m_mode != 1 || !m_lattice)
        return;
    m_lattice->GaussianHill(x, z, std::min(radius, HalfTileWidth()), height, sharpness,
                            smoothFactor);
}

void CGlobalTerrain::RadialScale(float x, float z, float scaleHeight, float innerRadius,
                                 float outerRadius, float smoothFactor, int repeats)
{
    if (!(outerRadius > 0) || m_mode != 1 || !m_lattice)
        return;
    const float half = HalfTileWidth();
    // Both radii are held to half a tile: with half 256, an inner radius of 300 and an outer one
    // of 400 both become 256. When the outer radius is already below the limit, the inner one is
    // passed on unchanged.
    if (outerRadius >= half)
    {
        outerRadius = half;
        innerRadius = std::min(innerRadius, half);
    }
    m_lattice->RadialScale(x, z, scaleHeight, innerRadius, outerRadius, smoothFactor, repeats);
}

void CGlobalTerrain::Roughen_Smooth(float x, float z, float radius, bool roughen, bool bigGrid,
                                    float factor)
{
    if (!(radius > 0) || m_mode != 1 || !m_lattice)
        return;
    m_lattice->Roughen_Smooth(x, z, std::min(radius, HalfTileWidth()), roughen, bigGrid, factor);
}

void CGlobalTerrain::AddHeightField(float x, float z, const std::string& heightmapFile,
                                    int smoothPixels)
{
    // The snap moves x and z themselves, so everything after it is centred on a vertex and the
    // file's samples fall on terrain vertices.
    if (m_mode != 1 || !m_lattice || !m_lattice->SnapPointToVertexGrid(x, z))
        return;
    CTerrain* tile = m_lattice->GetTerrainAtPoint(x, z);
    if (tile == nullptr || tile->IsEmpty())
        return;
    TerrainFilters added;
    // The file carries no spacing of its own, so it takes that of the tile under the centre: one
    // sample per vertex.
    if (!added.GetHeightField().Load(heightmapFile, tile->GetVertexSpacing()))
        return;
    // Treats the border with a target of 0 before the merge, so the added heights can run out
    // towards nothing at the edge instead of leaving a step.
    added.SmoothBorder(0.0f, smoothPixels);
    const int n = added.GetHeightField().GetSize();
    TerrainFilters merged;
    HeightField& field = merged.GetHeightField();
    // n samples span n - 1 gaps, so the half width is (n - 1) * spacing / 2: 129 samples at
    // spacing 4 reach 256 to each side of the centre.
    if (!m_lattice->GetHeightField(field, x, z, (n - 1) * tile->GetVertexSpacing() * 0.5f, false))
        return;
    // field refers to the grid inside merged, which receives the result, so the merge reads the
    // old terrain from a separate copy.
    const HeightField terrain = field;
    merged.MergeHeightField(terrain, added.GetHeightField(), 1.0f, 1.0f, 0);
    m_lattice->SetHeightField(field, x, z, true, false);
}

// The caller creates the grid beforehand, and its sample count sets the resolution; this only
// fills in heights and spacing.
bool CGlobalTerrain::GetHeightField(HeightField* hf, float x, float z, float size)
{
    if (hf == nullptr || hf->IsEmpty())
        return false;
    const int n = hf->GetSize();
    // The first and last samples lie on the edges of the square: 5 samples over size 8 around x =
    // 10 are 2 apart, at 6, 8, 10, 12 and 14. A single sample would divide by zero, so it takes
    // size itself.
    const float spacing = n > 1 ? size / (n - 1) : size;
    hf->SetSpacing(spacing);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            hf->Set(i, j, GetElevation(x - size / 2 + i * spacing, z - size / 2 + j * spacing));
    return true;
}

// Writes back with the same sample positions as GetHeightField, so a grid read, edited and written
// with the same x, z and size returns to the points it came from. Without terrain nothing is
// written, yet the result is true.
bool CGlobalTerrain::SetHeightField(float x, float z, float size, HeightField* hf)
{
    if (hf == nullptr || hf->IsEmpty())
        return false;
    const int n = hf->GetSize();
    const float spacing = n > 1 ? size / (n - 1) : size;
    for (int j = 0; j < n; ++j)
    {
        for (int i = 0; i < n; ++i)
        {
            const float px = x - size / 2 + i * spacing, pz = z - size / 2 + j * spacing;
            if (m_mode == 1 && m_lattice)
            {
                m_lattice->SetVertexElevation(px, pz, hf->Get(i, j), true);
            }
            else if (m_mode == 0 && m_tile)
            {
                m_tile->SetVertexElevation(px, pz, hf->Get(i, j), true);
                m_tile->SetContentModified(true, CTerrain::kModifiedElevation);
            }
        }
    }
    return true;
}

} // namespace VornEngine
