#pragma once

// Highlight effects drawn around or over a control to draw the eye to it, after every control:
// "4outsideArrow" (style 1), four arrows closing in on the control from its sides, and
// "NstageAnimation" (style 2), a cycle of images over it. The manager keeps one of each, the
// frame's requests, and draws the requests once.

#include "gui/resources/GUIDrawing.h"
#include "gui/resources/GUIResource.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class GUIHighlightEffect
{
public:
    explicit GUIHighlightEffect(int styleId) : m_styleId(styleId) {}
    virtual ~GUIHighlightEffect() = default;

    virtual void Draw(GUIRenderState& state, const RenderRect& rect, float elapsed) = 0;
    // False for an unknown key or a value out of range.
    virtual bool SetParameter(const std::string& key, const std::string& value) = 0;
    virtual const char* GetName() const = 0;
    int GetStyleId() const { return m_styleId; }
    // Loads the resources (on the first draw).
    virtual void Initialise() = 0;
    bool IsInitialised() const { return m_initialised; }
    CGUIResource& GetResource() { return m_resource; }

protected:
    // Replaces texture element index by the image of an image-and-rectangle text; an image that
    // does not load changes nothing.
    void ReplaceImage(int index, const std::string& value);
    // Appends the image of the configuration item; false when missing or not loadable.
    bool AddConfiguredImage(const char* item, const char* name);

    bool m_initialised = false;
    CGUIResource m_resource;
    int m_styleId;
};

class GUI4OutsideArrowHighlight : public GUIHighlightEffect
{
public:
    GUI4OutsideArrowHighlight() : GUIHighlightEffect(1) {}
    void Draw(GUIRenderState& state, const RenderRect& rect, float elapsed) override;
    bool SetParameter(const std::string& key, const std::string& value) override;
    const char* GetName() const override { return "4outsideArrow"; }
    void Initialise() override;

    float GetSpeed() const { return m_speed; }
    int GetRange() const { return m_range; }
    int GetOffset() const { return m_offset; }
    int GetSize() const { return m_size; }

private:
    float m_speed = 0.9f;
    int m_range = 50;
    int m_offset = 20;
    int m_size = 32;
};

class GUINStageAnimationHighlight : public GUIHighlightEffect
{
public:
    GUINStageAnimationHighlight() : GUIHighlightEffect(2) {}
    void Draw(GUIRenderState& state, const RenderRect& rect, float elapsed) override;
    bool SetParameter(const std::string& key, const std::string& value) override;
    const char* GetName() const override { return "NstageAnimation"; }
    void Initialise() override;

    int GetStageCount() const { return m_stageCount; }
    int GetStage() const { return m_stage; }
    float GetSecondsPerStage() const { return m_secondsPerStage; }

private:
    int m_stageCount = 1;
    int m_stage = 0;
    float m_secondsPerStage = 0.3f;
    float m_elapsed = 0.0f;
};

struct GUIHighlightRequest
{
    RenderRect rect;
    float elapsed = 0.0f;
    int styleId = 0;
};

class CGUIHighlightManager
{
public:
    static CGUIHighlightManager& GetInstance();

    void AddHighlight(const RenderRect& rect, float elapsed, int styleId);
    // Draws the requests in order (unknown styles skipped); clear empties the list after.
    void RenderHighlights(GUIRenderState& state, bool clear);
    GUIHighlightEffect* GetHighlight(int styleId) const;
    // Exact, case-sensitive; null for none.
    GUIHighlightEffect* GetHighlightByName(const char* name) const;
    // Empties the requests and makes fresh effects.
    void Cleanup();
    const std::vector<GUIHighlightRequest>& GetRequests() const { return m_requests; }

private:
    CGUIHighlightManager();
    void MakeEffects();

    std::map<int, std::unique_ptr<GUIHighlightEffect>> m_effects;
    std::vector<GUIHighlightRequest> m_requests;
};

} // namespace VornEngine
