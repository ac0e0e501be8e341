#pragma once

#include <cstdint>

// What a plug-in and the engine share. A plug-in is a shared library in "plugin/" that exports
// these C functions (each optional, but the first four are needed to load):
//
//   const char* LibDescription();
//   uint32_t LibVersion();              // compared with the engine's version number
//   int LibNumberClasses();
//   ClassDescriptor* LibClassDesc(int index);
//   void LibInit();                     // after the class descriptors were read
//   int LibActivate(int type, void* parameters);
//   void DllEnsureInit();               // first of all, when present
//   void DllForceTerm();                // before the library is unloaded, when present
//
// and reaches the engine through VornEngine::GetCOREInterface(), which the executable exports.
namespace VornEngine
{

// A class that a plug-in offers. The plug-in owns its descriptors; they live as long as the
// library stays loaded.
class ClassDescriptor
{
public:
    virtual const char* ClassName() = 0;
    virtual const char* Category() = 0;
    virtual uint32_t ClassID() = 0;
    // A new instance of the class, owned by the caller; null when it cannot be made.
    virtual void* Create() = 0;

protected:
    ~ClassDescriptor() = default;
};

// The engine's services for plug-ins.
class IVornEngineCore
{
public:
    // The engine version as a number, major version in the top byte.
    virtual uint32_t GetVersion() = 0;
    virtual const char* GetVersionText() = 0;
    // Appends text to the engine log as it stands (never used as a format).
    virtual int WriteLog(const char* text) = 0;
    // Renders and presents one frame now; false without a device.
    virtual bool ForceRender() = 0;
    // Suspends the calling thread for a number of seconds; true.
    virtual bool Sleep(double seconds) = 0;

protected:
    ~IVornEngineCore() = default;
};

__attribute__((visibility("default"))) IVornEngineCore* GetCOREInterface();

// The signatures of the exports.
extern "C"
{
    typedef const char* (*LibDescriptionFunction)();
    typedef uint32_t (*LibVersionFunction)();
    typedef int (*LibNumberClassesFunction)();
    typedef ClassDescriptor* (*LibClassDescFunction)(int index);
    typedef void (*LibInitFunction)();
    typedef int (*LibActivateFunction)(int type, void* parameters);
    typedef void (*DllEnsureInitFunction)();
    typedef void (*DllForceTermFunction)();
}

} // namespace VornEngine
