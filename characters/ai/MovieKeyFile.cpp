/*
 * Turns recorded movie keys into text and reads such text back. The writer walks the four tracks
 * in turn, putting a heading with the key count before each. The reader takes no notice of the
 * headings: it sorts each line by the first scan pattern that fits, from the most specific to the
 * loosest, and adds the key to the matching track.
 */
#include "characters/ai/MovieKeyFile.h"

#include <vector>

#include "platform/text/NumberText.h"

namespace VornEngine
{

void CMovieKeys::Clear()
{
    positions.Clear();
    actions.Clear();
    effects.Clear();
    dialogs.Clear();
}

std::string WriteMovieKeyFile(const CMovieKeys& keys, const Vector3& offset)
{
    // The offset goes into the heading alone: positions are written as stored, and the reader
    // skips the heading, so reading does not bring the offset back.
    std::string out = FormatText("-- position keys #%d offset(%f,%f,%f)\r\n",
                                 keys.positions.Count(), offset.x, offset.y, offset.z);
    for (int i = 0; i < keys.positions.Count(); ++i)
    {
        const MoviePositionKey& k = keys.positions.GetKey(i);
        out += FormatText("%f pos(%f,%f,%f,%f)\r\n", keys.positions.TimeAt(i), k.x, k.y, k.z,
                          k.facing);
    }
    out += FormatText("-- action keys #%d\r\n", keys.actions.Count());
    for (int i = 0; i < keys.actions.Count(); ++i)
        out += FormatFixed(keys.actions.TimeAt(i)) + " " + keys.actions.GetKey(i) + "\r\n";
    out += FormatText("-- effect keys #%d\r\n", keys.effects.Count());
    for (int i = 0; i < keys.effects.Count(); ++i)
    {
        const MovieEffectKey& k = keys.effects.GetKey(i);
        out += FormatText("%f e(%d) ", keys.effects.TimeAt(i), k.effectId) + k.target + "\r\n";
    }
    out += FormatText("-- dialog keys #%d\r\n", keys.dialogs.Count());
    for (int i = 0; i < keys.dialogs.Count(); ++i)
        out += FormatFixed(keys.dialogs.TimeAt(i)) + "\r\n" + keys.dialogs.GetKey(i) + "\r\r";
    return out;
}

void ReadMovieKeyFile(const std::string& text, CMovieKeys& keys)
{
    size_t at = 0;
    while (at < text.size())
    {
        size_t end = text.find('\n', at);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        at = next;

        // Word fields are as long as the line at most, whatever its length.
        std::vector<char> word(line.size() + 1, '\0');
        float t = 0, x = 0, y = 0, z = 0, f = 0;
        int id = 0;
        // The order of the three scans matters, since "%f %s" would also accept a position or
        // effect line and store "pos(...)" or "e(3)" as an action.
        const int posFields =
            ScanText(line.c_str(), "%f pos(%f,%f,%f,%f) %s", &t, &x, &y, &z, &f, word.data());
        // The word is optional: "2.5 pos(1,0,3,0.5) wave" scans 6 fields and gives a position key
        // and the action "wave", both at 2.5.
        if (posFields >= 5)
        {
            keys.positions.AddKey(t, {x, y, z, f});
            if (posFields == 6)
                keys.actions.AddKey(t, word.data());
            continue;
        }
        if (ScanText(line.c_str(), "%f e(%d) %s", &t, &id, word.data()) == 3)
        {
            keys.effects.AddKey(t, {id, word.data()});
            continue;
        }
        const int fields = ScanText(line.c_str(), "%f %s", &t, word.data());
        if (fields == 2)
        {
            keys.actions.AddKey(t, word.data());
        }
        else if (fields == 1)
        {
            // The search starts after the time line, so the text may hold line breaks. Without a
            // closing "\r\r" the rest of the input becomes this dialog.
            const size_t close = text.find("\r\r", at);
            const size_t stop = close == std::string::npos ? text.size() : close;
            keys.dialogs.AddKey(t, text.substr(at, stop - at));
            at = close == std::string::npos ? text.size() : close + 2;
        }
    }
}

} // namespace VornEngine
