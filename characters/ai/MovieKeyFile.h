#pragma once

#include <string>

#include "characters/ai/KeyTrack.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

struct MoviePositionKey
{
    float x = 0, y = 0, z = 0; // relative to the movie's offset
    float facing = 0;
};

struct MovieEffectKey
{
    int effectId = 0;
    std::string target;
};

// The keys of a recorded movie: positions, action texts, effects and dialog lines.
struct CMovieKeys
{
    CKeyTrack<MoviePositionKey> positions;
    CKeyTrack<std::string> actions;
    CKeyTrack<MovieEffectKey> effects;
    CKeyTrack<std::string> dialogs;

    void Clear();
};

// The movie key file: "\r\n" lines in four sections, numbers as "%f"; a dialog key is its
// time line and then its text (any number of lines) ended by "\r\r". Entries are written whole.
std::string WriteMovieKeyFile(const CMovieKeys& keys, const Vector3& offset);

// Appends the keys the text holds, line by line, whatever the section: "t pos(x,y,z,f)" with
// an optional word (also an action at t), "t e(id) target", "t word" an action, and a time
// alone starts a dialog. Words end at the first blank; other lines are skipped.
void ReadMovieKeyFile(const std::string& text, CMovieKeys& keys);

} // namespace VornEngine
