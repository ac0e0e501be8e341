/*
 * Creates a font and its sprite batch together on first request and drops them together. An
 * alternate font, while set, is answered before any created one. Setup records the values for the
 * next creation and switches the alternate off.
 */
#include "core/assets/FontEntity.h"

#include "core/globals/EngineGlobals.h"

namespace VornEngine
{

void FontEntity::Setup(const std::string& faceName, int32_t height, int32_t weight)
{
    m_faceName = faceName;
    m_height = height;
    m_weight = weight;
    m_useAlternate = false;
}

void FontEntity::SetAlternateFont(CFont* font)
{
    m_alternate = font;
    m_useAlternate = font != nullptr;
}

RenderResult FontEntity::InitDeviceObjects()
{
    if (IsLoaded())
        return RENDER_OK;
    SetLoaded(true);
    // With an alternate set nothing is created here, so GetSprite has no batch unless one was made
    // earlier.
    if (m_useAlternate)
        return RENDER_OK;
    auto font = std::make_unique<CFont>();
    // The face falls back to Arial, then to an installed sans face, inside Create.
    if (!font->Create(EngineGlobals::GetRenderDevice(), m_faceName, m_height, m_weight))
    {
        // Cleared again so that the next GetFont or GetSprite calls LoadAsset once more.
        SetLoaded(false);
        return RENDER_FAIL;
    }
    m_font = std::move(font);
    m_sprite = std::make_unique<CSprite2D>(EngineGlobals::GetRenderDevice());
    return RENDER_OK;
}

RenderResult FontEntity::DeleteDeviceObjects()
{
    SetLoaded(false);
    m_font.reset();
    m_sprite.reset();
    return RENDER_OK;
}

CSprite2D* FontEntity::GetSprite()
{
    if (!IsLoaded())
        LoadAsset();
    return m_sprite.get();
}

CFont* FontEntity::GetFont()
{
    if (m_useAlternate)
        return m_alternate;
    if (!IsLoaded())
        LoadAsset();
    return m_font.get();
}

} // namespace VornEngine
