#pragma once

// The members of VornUIObject that only some control kinds answer (videos, 3D canvases). Bound
// as methods and properties of the class; other kinds and invalid handles give neutral values.

#include "scripting/gui/VornUIObject.h"

namespace VornScripting
{

void PlayVideo(const VornUIObject& o);
void StopVideo(const VornUIObject& o);
void PauseVideo(const VornUIObject& o);
// True when the load reports success (also when the file could not be opened).
bool LoadVideoFile(const VornUIObject& o, const char* file);
bool SeekVideo(const VornUIObject& o, double percent);
double GetVideoPos(const VornUIObject& o);
double GetVideoDuration(const VornUIObject& o);

// "canvasindex": the index of the scene canvas a 3D canvas shows; -1 for other kinds.
int GetCanvasIndex(const VornUIObject& o);
void SetCanvasIndex(const VornUIObject& o, int index);

} // namespace VornScripting
