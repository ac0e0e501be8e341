// The scene root's mini scene graphs, its planar reflection and the plain pointers its
// off-screen views keep.
#include "scene/offscreen/MiniSceneGraph.h"
#include "scene/offscreen/PlanarReflection.h"
#include "scene/root/SceneObject.h"
#include "scene/root/SceneWorld.h"

namespace VornEngine
{

// A linear scan by exact name. The first request for a name makes the graph, and later requests
// return that same pointer until DeleteMiniSceneGraph releases it.
CMiniSceneGraph* CSceneObject::GetMiniSceneGraph(const std::string& name)
{
    for (CMiniSceneGraph* graph : m_miniGraphs)
        if (graph->GetName() == name)
            return graph;
    auto* graph = new CMiniSceneGraph();
    graph->SetName(name);
    m_miniGraphs.push_back(graph);
    return graph;
}

int CSceneObject::DeleteMiniSceneGraph(const std::string& name)
{
    const bool all = name.empty() || name == "*";
    int deleted = 0;
    // Survivors are collected apart and swapped in at the end, so the list being walked is not
    // edited.
    std::vector<CMiniSceneGraph*> kept;
    for (CMiniSceneGraph* graph : m_miniGraphs)
    {
        if (all || graph->GetName() == name)
        {
            // Reset has to come first, because the graph may be gone once its reference is
            // released.
            graph->Reset();
            graph->Release();
            ++deleted;
        }
        else
            kept.push_back(graph);
    }
    m_miniGraphs.swap(kept);
    return deleted;
}

void CSceneObject::DrawMiniSceneGraphs(float elapsed)
{
    for (CMiniSceneGraph* graph : m_miniGraphs)
        if (graph->WantsFrameDraw())
            graph->draw(elapsed);
}

CPlanarReflection* CSceneObject::GetPlanarReflection()
{
    // Slot 0 is filled on demand. The cast gives null for an empty slot and also for a renderer of
    // another type.
    return dynamic_cast<CPlanarReflection*>(GetReflectionRenderer(0));
}

void CSceneObject::RequestReflection(int value, float height, int value2, bool keepHighest)
{
    if (CPlanarReflection* reflection = GetPlanarReflection())
        reflection->RequestReflection(value, height, value2, keepHighest);
}

void CSceneObject::InvalidateOffscreenViews()
{
    for (CMiniSceneGraph* graph : m_miniGraphs)
        graph->InvalidateDeviceObjects();
    for (auto* views : {&m_canvases, &m_reflections})
        for (auto& view : *views)
            if (view)
                view->InvalidateDeviceObjects();
}

void CSceneObject::ForgetInOffscreenViews(CBaseObject* object)
{
    // DeleteObject gets here through ClearPointersTo, before it releases the object.
    for (CMiniSceneGraph* graph : m_miniGraphs)
        graph->ForgetObject(object);
    for (auto& canvas : m_canvases)
        if (canvas)
            canvas->ForgetObject(object);
}

} // namespace VornEngine
