// VornScene's off-screen views: mini scene graphs and 3D canvases, and their script classes.
#include "scripting/scene/VornSceneRows.h"

#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/handles/WeakTarget.h"
#include "scene/offscreen/Canvas3D.h"
#include "scene/offscreen/MiniSceneGraph.h"
#include "scene/root/SceneObject.h"
#include "scripting/asset/VornAssetObject.h"
#include "scripting/io/ScriptPaths.h"
#include "scripting/scene/ScriptScene.h"
#include "scripting/scene/VornObject.h"
#include "scripting/scene/VornSceneNative.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include <string>

using VornEngine::C3DCanvas;
using VornEngine::CBaseObject;
using VornEngine::CMiniSceneGraph;
using VornEngine::CSceneObject;
using VornEngine::TextureEntity;
using VornEngine::Vector3;

namespace VornScripting
{
namespace
{
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

// A script's image name passes the write-path check first; a refusal logs and writes nothing.
template <class View> void SaveViewToFile(View* view, const char* file, int size)
{
    std::string path;
    // The view is tested first, so a dead handle skips the path check and its log entry. The view
    // receives path, as filled in by CheckWritePath, and not the script's raw string.
    if (view != nullptr && CheckWritePath(file, "save a portrait to", path))
        view->SaveToFile(path, size);
}

// A canvas by index, looked up on every call: -1 and indices the scene has no canvas for are
// invalid.
class Vorn3DCanvas
{
public:
    Vorn3DCanvas() = default;
    // Takes the index as it comes. Get3DCanvas does the check before it builds a handle, and a
    // wrong index only shows when Canvas() finds nothing.
    explicit Vorn3DCanvas(int index) : m_index(index) {}

    bool IsValid() const { return Canvas() != nullptr; }
    void SaveToFile(const char* file, int size) { SaveViewToFile(Canvas(), file, size); }
    void Zoom(float amount)
    {
        if (C3DCanvas* canvas = Canvas())
            canvas->Zoom(amount);
    }
    void ZoomAll()
    {
        if (C3DCanvas* canvas = Canvas())
            canvas->ZoomAll();
    }
    void Rotate(float x, float y, float z)
    {
        if (C3DCanvas* canvas = Canvas())
            canvas->Rotate(x, y, z);
    }
    void Pan(float x, float y)
    {
        if (C3DCanvas* canvas = Canvas())
            canvas->Pan(x, y);
    }
    void SetMaskTexture(const char* file)
    {
        C3DCanvas* canvas = Canvas();
        VornEngine::WorldAssetManager* assets = VornEngine::EngineGlobals::GetAssetManager();
        // Both tests come before the load, so an early return holds no texture reference that
        // would have to be given back.
        if (canvas == nullptr || assets == nullptr)
            return;
        // The canvas keeps its own reference; the load's goes back.
        TextureEntity* mask = assets->LoadTexture("", Text(file), TextureEntity::KIND_FILE);
        // A failed load still reaches this call as null; only the Release below is guarded. The
        // order matters: releasing first could destroy the texture before the canvas has taken its
        // own reference.
        canvas->SetMaskTexture(mask);
        if (mask != nullptr)
            mask->Release();
    }

private:
    // The one place where the index becomes a pointer. No scene, no object at the index, or an
    // object that is not a C3DCanvas all end as null, which the methods above treat as an invalid
    // handle.
    C3DCanvas* Canvas() const
    {
        CSceneObject* scene = GetScriptScene();
        return scene != nullptr ? dynamic_cast<C3DCanvas*>(scene->Get3DCanvas(m_index)) : nullptr;
    }

    // Kept as a number and not as a pointer, so the handle cannot dangle. If the scene later has
    // another canvas at this index, the same handle refers to that one.
    int m_index = -1;
};

// A weak handle of one mini scene graph: harmless once the graph is deleted.
class VornMiniSceneGraph
{
public:
    VornMiniSceneGraph() = default;
    explicit VornMiniSceneGraph(CMiniSceneGraph* graph) : m_graph(graph) {}

    bool IsValid() const { return m_graph.Get() != nullptr; }
    // Returns a luabind object and not a string, so that a dead handle can answer with an empty
    // object, distinct from a graph whose name is an empty string. The Lua state is needed to
    // build the value.
    luabind::object GetName(lua_State* L) const
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return graph != nullptr ? luabind::object(L, graph->GetName()) : luabind::object();
    }
    void SetName(const char* name)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->SetName(Text(name));
    }
    void SetVisible(bool visible)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->SetVisible(visible);
    }
    bool IsVisible() const
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return graph != nullptr && graph->IsVisible();
    }
    void EnableCamera(bool enable)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->EnableCamera(enable);
    }
    bool IsCameraEnabled() const
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return graph != nullptr && graph->IsCameraEnabled();
    }
    void EnableActiveRendering(bool enable)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->EnableActiveRendering(enable);
    }
    bool IsActiveRenderingEnabled() const
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return graph != nullptr && graph->IsActiveRenderingEnabled();
    }
    void Draw(float deltaTime)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->draw(deltaTime);
    }
    void SetRenderTargetSize(int width, int height)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->SetRenderTargetSize(width, height);
    }
    // The result is always a handle: without a graph it is built on null, so scripts have to check
    // the asset handle and not expect a missing value.
    VornAssetObject GetTexture()
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return VornAssetObject(graph != nullptr ? graph->GetTexture() : nullptr);
    }
    void SaveToFile(const char* file, int size) { SaveViewToFile(m_graph.Get(), file, size); }
    // Picks inside the mini scene graph, but takes the named filter from the script scene; without
    // that scene a default PickFilter is used. The coordinates are cut to whole numbers, so 10.9
    // becomes 10. The pick's return value is not read: picked starts as null and stays so unless
    // the graph fills it in, which gives an empty handle.
    VornObject MousePick(float x, float y, float maxDistance, const char* filter)
    {
        CMiniSceneGraph* graph = m_graph.Get();
        CSceneObject* scene = GetScriptScene();
        CBaseObject* picked = nullptr;
        // "point", like every name the scene does not know, means no filter here.
        if (graph != nullptr)
            graph->MousePick(static_cast<int>(x), static_cast<int>(y), &picked, maxDistance,
                             scene != nullptr ? scene->GetPickFilter(Text(filter))
                                              : CSceneObject::PickFilter());
        return VornObject(picked);
    }
    void SetMaskTexture(const VornAssetObject& texture)
    {
        // An asset of another kind fails the cast and arrives as null. The graph is called all the
        // same, so passing the wrong asset is not the same as making no call.
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->SetMaskTexture(dynamic_cast<TextureEntity*>(texture.GetEntity()));
    }
    void AddChild(const VornObject& object)
    {
        CMiniSceneGraph* graph = m_graph.Get();
        // An empty object handle is dropped here, so the graph does not get a null child.
        if (graph != nullptr && object.Get() != nullptr)
            graph->AddChild(object.Get());
    }
    VornObject GetObject(const char* name)
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return VornObject(graph != nullptr ? graph->GetObject(Text(name)) : nullptr);
    }
    // Scripts call this as GetObject too; three numbers select it, while a single name selects the
    // method above.
    VornObject GetObjectAt(float x, float y, float z)
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return VornObject(graph != nullptr ? graph->GetObjectAt(x, y, z) : nullptr);
    }
    int RemoveObject(const char* name)
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return graph != nullptr ? graph->RemoveObject(Text(name)) : 0;
    }
    // Bound as a second RemoveObject, chosen when the argument is an object handle and not a name.
    // The 0 for a dead graph is also the answer for an empty object handle, and in both cases the
    // graph is not called.
    int RemoveObjectByHandle(const VornObject& object)
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return graph != nullptr && object.Get() != nullptr
                   ? graph->RemoveObjectByPointer(object.Get())
                   : 0;
    }
    int DestroyObject(const char* name)
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return graph != nullptr ? graph->DestroyObject(Text(name)) : 0;
    }
    void Reset()
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->Reset();
    }
    void SetActor(const VornObject& actor)
    {
        // Unlike AddChild, this passes an empty handle on as null instead of skipping the call.
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->SetActor(actor.Get());
    }
    VornObject GetActor() const
    {
        CMiniSceneGraph* graph = m_graph.Get();
        return VornObject(graph != nullptr ? graph->GetActor() : nullptr);
    }
    void CameraZoom(float amount)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->CameraZoom(amount);
    }
    void CameraZoomSphere(float x, float y, float z, float radius)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->CameraZoomSphere(Vector3(x, y, z), radius);
    }
    void CameraRotate(float x, float y, float z)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->CameraRotate(x, y, z);
    }
    void CameraPan(float x, float y)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->CameraPan(x, y);
    }
    // Scripts reach this under the row name CameraSetLootAtPos, so a search for the C++ name will
    // not find the script calls.
    void CameraSetLookAtPos(float x, float y, float z)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->CameraSetLookAtPos(x, y, z);
    }
    void CameraSetEyePos(float x, float y, float z)
    {
        if (CMiniSceneGraph* graph = m_graph.Get())
            graph->CameraSetEyePos(x, y, z);
    }

private:
    // Get() returns null once the graph is deleted. Methods therefore call it once, keep the
    // result in a local for that call and test it before use; storing the raw pointer any longer
    // would lose that protection.
    CScriptHandle<CMiniSceneGraph> m_graph;
};

VornMiniSceneGraph GetMiniSceneGraph(const char* name)
{
    CSceneObject* scene = GetScriptScene();
    // Without a scene the handle is built on null, so a script always gets an object it can ask
    // IsValid.
    return VornMiniSceneGraph(scene != nullptr ? scene->GetMiniSceneGraph(Text(name)) : nullptr);
}

int DeleteMiniSceneGraph(const char* name)
{
    CSceneObject* scene = GetScriptScene();
    return scene != nullptr ? scene->DeleteMiniSceneGraph(Text(name)) : 0;
}

Vorn3DCanvas Get3DCanvas(int index)
{
    CSceneObject* scene = GetScriptScene();
    // The index is checked once here and dropped if nothing is there: asking for 7 when the scene
    // has no canvas 7 stores -1, and that handle stays invalid even if a canvas 7 appears later.
    // The script must ask again.
    return Vorn3DCanvas(scene != nullptr && scene->Get3DCanvas(index) != nullptr ? index : -1);
}

void Enable3DCanvas(int index, bool enable)
{
    if (CSceneObject* scene = GetScriptScene())
        scene->Enable3DCanvas(index, enable);
}

int GetTotalCanvasNum()
{
    CSceneObject* scene = GetScriptScene();
    return scene != nullptr ? scene->Get3DCanvasCount() : 0;
}
} // namespace

luabind::scope VornSceneOffscreenRows()
{
    using luabind::def;
    using C = Vorn3DCanvas;
    using G = VornMiniSceneGraph;
    // The class rows must stay along with the function rows: luabind can return a Vorn3DCanvas or
    // VornMiniSceneGraph to Lua only once its class is registered. Rows that share a name,
    // GetObject and RemoveObject, are overloads picked by the number and type of the arguments.
    return luabind::class_<C>("Vorn3DCanvas")
               .def(luabind::constructor<>())
               .def("IsValid", &C::IsValid)
               .def("SaveToFile", &C::SaveToFile)
               .def("Zoom", &C::Zoom)
               .def("ZoomAll", &C::ZoomAll)
               .def("Rotate", &C::Rotate)
               .def("Pan", &C::Pan)
               .def("SetMaskTexture", &C::SetMaskTexture),
           luabind::class_<G>("VornMiniSceneGraph")
               .def(luabind::constructor<>())
               .def("IsValid", &G::IsValid)
               .def("GetName", &G::GetName)
               .def("SetName", &G::SetName)
               .def("SetVisible", &G::SetVisible)
               .def("IsVisible", &G::IsVisible)
               .def("EnableCamera", &G::EnableCamera)
               .def("IsCameraEnabled", &G::IsCameraEnabled)
               .def("EnableActiveRendering", &G::EnableActiveRendering)
               .def("IsActiveRenderingEnabled", &G::IsActiveRenderingEnabled)
               .def("Draw", &G::Draw)
               .def("SetRenderTargetSize", &G::SetRenderTargetSize)
               .def("GetTexture", &G::GetTexture)
               .def("SetMaskTexture", &G::SetMaskTexture)
               .def("SaveToFile", &G::SaveToFile)
               .def("MousePick", &G::MousePick)
               .def("AddChild", &G::AddChild)
               .def("GetObject", &G::GetObject)
               .def("GetObject", &G::GetObjectAt)
               .def("RemoveObject", &G::RemoveObject)
               .def("RemoveObject", &G::RemoveObjectByHandle)
               .def("DestroyObject", &G::DestroyObject)
               .def("Reset", &G::Reset)
               .def("SetActor", &G::SetActor)
               .def("GetActor", &G::GetActor)
               .def("CameraZoom", &G::CameraZoom)
               .def("CameraZoomSphere", &G::CameraZoomSphere)
               .def("CameraRotate", &G::CameraRotate)
               .def("CameraPan", &G::CameraPan)
               .def("CameraSetLootAtPos", &G::CameraSetLookAtPos)
               .def("CameraSetEyePos", &G::CameraSetEyePos),
           def("GetMiniSceneGraph", &GetMiniSceneGraph),
           def("DeleteMiniSceneGraph", &DeleteMiniSceneGraph), def("Get3DCanvas", &Get3DCanvas),
           def("Enable3DCanvas", &Enable3DCanvas), def("GetTotalCanvasNum", &GetTotalCanvasNum);
}

namespace VornSceneNative
{
void Get3DCanvas__(int& outIndex, int index)
{
    CSceneObject* scene = GetScriptScene();
    // Uses the same test as Get3DCanvas above, so the two should change together. outIndex is
    // written on every path, which means a failed lookup overwrites the caller's old value with
    // -1.
    outIndex = scene != nullptr && scene->Get3DCanvas(index) != nullptr ? index : -1;
}
} // namespace VornSceneNative

} // namespace VornScripting
