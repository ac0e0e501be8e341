#pragma once

// A GUI font: a face name, a pixel height and a weight, drawn through a glyph atlas. A face
// that is not installed falls back to an installed sans face; characters the face lacks come
// from installed faces that have them.

#include "core/assets/AssetEntity.h"
#include "core/assets/font/Font.h"
#include "core/render/Sprite2D.h"

#include <memory>

namespace VornEngine
{

class FontEntity : public AssetEntity
{
public:
    explicit FontEntity(const AssetKey& key) : AssetEntity(key) {}

    AssetType GetType() const override { return AssetType::Font; }
    RenderResult InitDeviceObjects() override;
    RenderResult RestoreDeviceObjects() override { return RENDER_OK; }
    RenderResult InvalidateDeviceObjects() override { return RENDER_OK; }
    RenderResult DeleteDeviceObjects() override;

    void Setup(const std::string& faceName, int32_t height, int32_t weight);
    // A font made elsewhere, held in place of a created one (not owned).
    void SetAlternateFont(CFont* font);

    // The font, created on first use; null when no face could be opened.
    CFont* GetFont();
    // The sprite batch made with the font, for drawing textures beside its text.
    CSprite2D* GetSprite();
    const std::string& GetFaceName() const { return m_faceName; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetWeight() const { return m_weight; }

private:
    std::unique_ptr<CFont> m_font;
    std::unique_ptr<CSprite2D> m_sprite;
    CFont* m_alternate = nullptr;
    bool m_useAlternate = false;
    std::string m_faceName;
    int32_t m_height = 16;
    int32_t m_weight = 700;
};

} // namespace VornEngine
