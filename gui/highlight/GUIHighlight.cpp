/*
 * Draws queued highlight effects for rectangles. AddHighlight only records a request;
 * RenderHighlights later finds the effect by style id and calls its Draw, which loads the images
 * on first use through Initialise and then advances the animation by the request's elapsed time.
 * Effects address their images as texture elements by index, so Draw and SetParameter rely on the
 * order in which Initialise adds them. Settings are read from the configuration store when an
 * effect initialises, and some can be changed through SetParameter.
 */
#include "gui/highlight/GUIHighlight.h"

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/DefaultArtwork.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"

#include <cmath>
#include <string>

namespace VornEngine
{

namespace
{

using VornInfoCenter::CICConfigManager;

// A whole number or a real number of the text, nothing else after it.
bool ParseWhole(const std::string& text, int& value)
{
    const char* end = nullptr;
    // The end check refuses text with a tail, such as 12px.
    return ParseInt(text.c_str(), value, &end) && end && *end == '\0';
}

bool ParseReal(const std::string& text, float& value)
{
    const char* end = nullptr;
    return ParseFloat(text.c_str(), value, &end) && end && *end == '\0';
}

// A configured real that must lie in [low, high] (above low when open): outside keeps value.
void ReadConfiguredReal(const char* item, float& value, float low, float high, bool openLow)
{
    CICConfigManager* config = CICConfigManager::GetInstance();
    double read = 0.0;
    if (!config || config->GetDoubleValue(item, &read) < 0)
        return;
    const bool inside = (openLow ? read > low : read >= low) && read <= high;
    // The test runs on the double before it is narrowed; a NaN fails the comparisons and so keeps
    // the old value too.
    if (!inside || std::isnan(read))
    {
        OutputLog("warning: %s %g is out of range; %g is kept\n", item, read,
                  static_cast<double>(value));
        return;
    }
    value = static_cast<float>(read);
}

void ReadConfiguredInt(const char* item, int& value)
{
    CICConfigManager* config = CICConfigManager::GetInstance();
    int read = 0;
    if (config && config->GetIntValue(item, &read) >= 0)
        value = read;
}

void StartResource(CGUIResource& resource)
{
    resource.Reset();
    resource.SetActiveLayer(GUI_LAYER_ARTWORK);
    resource.SetCurrentState("normal");
}

void SelectDefault(CGUIResource& resource)
{
    // GetResource hands the resource out, so its layer and state may have been changed since the
    // last use.
    resource.SetActiveLayer(GUI_LAYER_ARTWORK);
    resource.SetCurrentState("normal");
}

} // namespace

void GUIHighlightEffect::ReplaceImage(int index, const std::string& value)
{
    RenderRect rect;
    bool hasRect = false;
    TextureEntity* texture = LoadImageText(value, rect, hasRect);
    if (!texture)
        return;
    SelectDefault(m_resource);
    GUITextureElement element;
    element.SetElement(texture, hasRect ? &rect : nullptr, 0xFFFFFFFF);
    // For an index that has no element yet, the image is appended with the index as its name.
    if (GUITextureElement* target = m_resource.GetTextureElement(index))
    {
        m_resource.SetTextureElement(element, index);
        target->source = element.source;
    }
    else
        m_resource.AddTextureElement(element, std::to_string(index).c_str());
    texture->Release();
}

bool GUIHighlightEffect::AddConfiguredImage(const char* item, const char* name)
{
    RenderRect rect;
    bool hasRect = false;
    TextureEntity* texture = LoadConfiguredImage(item, rect, hasRect);
    if (!texture)
        return false;
    GUITextureElement element;
    element.SetElement(texture, hasRect ? &rect : nullptr, 0xFFFFFFFF);
    m_resource.AddTextureElement(element, name);
    texture->Release();
    return true;
}

void GUI4OutsideArrowHighlight::Initialise()
{
    StartResource(m_resource);
    ReadConfiguredReal("GUI_highlight_4outsideArrow_speed", m_speed, 0.0f, 1.0f, false);
    ReadConfiguredInt("GUI_highlight_4outsideArrow_range", m_range);
    ReadConfiguredInt("GUI_highlight_4outsideArrow_size", m_size);
    // The order left, top, right, bottom gives elements 0 to 3 and must match places in Draw and
    // kSides in SetParameter.
    static const struct
    {
        const char* name;
        const char* item;
        const char* file;
    } kArrows[] = {
        {"left", "GUI_highlight_4outsideArrow_left",
         "Texture/welmui/common/highlight_4out_left.png"},
        {"top", "GUI_highlight_4outsideArrow_top", "Texture/welmui/common/highlight_4out_top.png"},
        {"right", "GUI_highlight_4outsideArrow_right",
         "Texture/welmui/common/highlight_4out_right.png"},
        {"bottom", "GUI_highlight_4outsideArrow_bottom",
         "Texture/welmui/common/highlight_4out_bottom.png"},
    };
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    for (const auto& arrow : kArrows)
    {
        if (AddConfiguredImage(arrow.item, arrow.name))
            continue;
        TextureEntity* texture = assets ? assets->LoadTexture(arrow.file, arrow.file) : nullptr;
        GUITextureElement element;
        // An element is added even with a null texture, so that the arrows after it keep their
        // index.
        element.SetElement(texture, nullptr, 0xFFFFFFFF);
        m_resource.AddTextureElement(element, arrow.name);
        if (texture)
            texture->Release();
    }
    m_initialised = true;
}

void GUI4OutsideArrowHighlight::Draw(GUIRenderState& state, const RenderRect& rect, float elapsed)
{
    if (!m_initialised)
        Initialise();
    SelectDefault(m_resource);
    // The speed is the share of the offset left after a tenth of a second: at 0.9 with 0.1 s per
    // draw, 50 becomes 45, then 40, as 40.5 is cut. The cut to a whole number is also what brings
    // the offset down to 0.
    m_offset = static_cast<int>(std::pow(m_speed, 10.0f * elapsed) * static_cast<float>(m_offset));
    const int s = m_size, c = m_offset;
    const int x0 = (rect.left + rect.right - s) / 2;
    const int y0 = (rect.top + rect.bottom - s) / 2;
    // Each arrow is a square of side s, c pixels off its edge: with left at 100, s 32 and c 20,
    // the left arrow spans 48 to 80.
    const RenderRect places[4] = {{rect.left - s - c, y0, rect.left - c, y0 + s},
                                  {x0, rect.top - c - s, x0 + s, rect.top - c},
                                  {rect.right + c, y0, rect.right + c + s, y0 + s},
                                  {x0, rect.bottom + c, x0 + s, rect.bottom + c + s}};
    for (int i = 0; i < 4; ++i)
        if (const GUITextureElement* arrow = m_resource.GetTextureElement(i))
            DrawSprite(state, arrow, places[i], 0.0f);
    // Restarted after drawing, so the arrows are shown once touching the control before they jump
    // back out.
    if (m_offset <= 0)
        m_offset = m_range;
}

bool GUI4OutsideArrowHighlight::SetParameter(const std::string& key, const std::string& value)
{
    if (key == "speed")
    {
        // Above 1 the arrows would run away, below 0 the power has no value.
        float speed = 0.0f;
        if (!ParseReal(value, speed) || !(speed >= 0.0f && speed <= 1.0f))
            return false;
        m_speed = speed;
        return true;
    }
    if (key == "range")
    {
        int range = 0;
        if (!ParseWhole(value, range))
            return false;
        m_range = range;
        return true;
    }
    static const char* const kSides[] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i)
        if (key == kSides[i])
        {
            // Initialise resets the resource, so it must run before the image is replaced;
            // otherwise the first Draw would discard the new image.
            if (!m_initialised)
                Initialise();
            ReplaceImage(i, value);
            return true;
        }
    return false;
}

void GUINStageAnimationHighlight::Initialise()
{
    StartResource(m_resource);
    ReadConfiguredReal("GUI_highlight_NstageAnimation_speed", m_secondsPerStage, 0.0f, 1.0e9f,
                       true);
    int count = m_stageCount;
    ReadConfiguredInt("GUI_highlight_NstageAnimation_size", count);
    if (count >= 0)
        m_stageCount = count;
    int element = 0;
    for (int i = 0; i < m_stageCount; ++i)
    {
        const std::string item = "GUI_highlight_NstageAnimation_stage" + std::to_string(i);
        // Elements are numbered by successful loads: if stage 1 of 0 to 2 fails, the image of
        // stage 2 becomes element 1.
        if (AddConfiguredImage(item.c_str(), std::to_string(element).c_str()))
            ++element;
        else
            DebugTrace("Can't load animation stage %d\r\n", i);
    }
    m_initialised = true;
}

void GUINStageAnimationHighlight::Draw(GUIRenderState& state, const RenderRect& rect, float elapsed)
{
    if (!m_initialised)
        Initialise();
    SelectDefault(m_resource);
    const float t = m_elapsed + elapsed;
    const long long steps = static_cast<long long>(t / m_secondsPerStage);
    // Stage 0 shows nothing and stage n shows element n - 1, hence count + 1 places in the cycle,
    // which also keeps the divisor above 0 when the count is 0. With 2 stages of 0.3 s, 0.2 s left
    // over and 0.5 s elapsed, 0.7 s makes 2 steps: stage 0 goes to 2 and about 0.1 s is carried
    // on.
    m_stage = static_cast<int>((m_stage + steps) % (m_stageCount + 1));
    m_elapsed = std::fmod(t, m_secondsPerStage);
    if (m_stage > 0)
        DrawSprite(state, m_resource.GetTextureElement(m_stage - 1), rect, 0.0f);
}

bool GUINStageAnimationHighlight::SetParameter(const std::string& key, const std::string& value)
{
    if (key == "speed")
    {
        // Seconds per stage: 0 would divide by zero.
        float seconds = 0.0f;
        // Negated so that a NaN is refused as well.
        if (!ParseReal(value, seconds) || !(seconds > 0.0f))
            return false;
        m_secondsPerStage = seconds;
        return true;
    }
    if (key == "size")
    {
        int count = 0;
        if (!ParseWhole(value, count) || count < 0)
            return false;
        // A size of 0 is accepted and leaves only the empty stage.
        m_stageCount = count;
        m_stage = 0;
        return true;
    }
    int index = 0;
    // The key stage3 gives index 3; stage alone or stage3x counts as unknown.
    if (key.compare(0, 5, "stage") == 0 && key.size() > 5 && ParseWhole(key.substr(5), index))
    {
        if (index < 0 || index >= m_stageCount)
            return false;
        if (!m_initialised)
            Initialise();
        ReplaceImage(index, value);
        return true;
    }
    return false;
}

CGUIHighlightManager& CGUIHighlightManager::GetInstance()
{
    static CGUIHighlightManager manager;
    return manager;
}

CGUIHighlightManager::CGUIHighlightManager()
{
    MakeEffects();
}

void CGUIHighlightManager::MakeEffects()
{
    m_effects.clear();
    // The map keys must equal the style ids the effects pass to their base class, since
    // GetHighlight searches by key.
    m_effects[1] = std::make_unique<GUI4OutsideArrowHighlight>();
    m_effects[2] = std::make_unique<GUINStageAnimationHighlight>();
}

void CGUIHighlightManager::AddHighlight(const RenderRect& rect, float elapsed, int styleId)
{
    m_requests.push_back({rect, elapsed, styleId});
}

void CGUIHighlightManager::RenderHighlights(GUIRenderState& state, bool clear)
{
    if (m_requests.empty())
        return;
    // Requests of one style share one effect object, so each of them moves that effect's animation
    // on.
    for (const GUIHighlightRequest& request : m_requests)
        if (GUIHighlightEffect* effect = GetHighlight(request.styleId))
            effect->Draw(state, request.rect, request.elapsed);
    if (clear)
        m_requests.clear();
}

GUIHighlightEffect* CGUIHighlightManager::GetHighlight(int styleId) const
{
    const auto it = m_effects.find(styleId);
    return it == m_effects.end() ? nullptr : it->second.get();
}

GUIHighlightEffect* CGUIHighlightManager::GetHighlightByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (const auto& [id, effect] : m_effects)
        if (std::string(effect->GetName()) == name)
            return effect.get();
    return nullptr;
}

void CGUIHighlightManager::Cleanup()
{
    // The old effects are destroyed, so pointers from GetHighlight become invalid and changes made
    // through SetParameter are lost; images load again on the next draw.
    m_requests.clear();
    MakeEffects();
}

} // namespace VornEngine
