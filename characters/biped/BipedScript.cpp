// The character as a tile's script text, and the short text commands a character's event list
// carries ("walk 10 20", "stop", "anim 5", "colr 1 0 0", "spds 2").
#include "characters/biped/BipedObject.h"

#include "core/assets/AssetEntity.h"
#include "models/animation/AnimInstanceBase.h"
#include "models/vornx/VornXAnimInstance.h"
#include "platform/text/LuaStringText.h"
#include "platform/text/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace VornEngine
{

// Replaces whatever out held with Lua source that recreates the character. Without an animation
// instance or a base model the result is just the comment line with the identifier.
void CBipedObject::ToString(std::string& out, int32_t /*flags*/)
{
    out = "-- " + EscapeLuaString(GetIdentifier()) + "\n";
    CVornXAnimInstance* instance = GetCharacterAnimInstance();
    if (!instance || !instance->GetCharModel().GetBaseModel())
        return;
    const std::string name = EscapeLuaString(GetIdentifier());
    const float size = instance->GetSizeScale();
    out += "local asset = VornAsset.LoadVornX(\"\", \"" +
           EscapeLuaString(m_baseModel->GetKey().ToString()) + "\");\n";
    out +=
        FormatText("local player = VornScene.CreateCharacter (\"%s\", asset, \"\", %s, %f, %f, "
                   "%f);\n",
                   name.c_str(), IsGlobal() ? "true" : "false", GetPhysicsRadius(), m_facing, size);
    out += FormatText("player:SetPosition(%f, %f, %f);player:SetFacing(%f);VornScene.Attach("
                      "player);\nlocal playerChar = player:ToCharacter();\n",
                      m_position.x, m_position.y, m_position.z, m_facing);
    // A scale within 0.0001 of 1 counts as the default: 1.00005 writes nothing, 1.01 writes the
    // call.
    if (std::fabs(size - 1.0f) > 0.0001f)
        out += FormatText("playerChar:SetSizeScale(%f);\n", size);
    const CharModelInstance& model = instance->GetCharModel();
    if (model.IsCustomisable())
    {
        // Item sets below 1 write no line, so the model's own default look stands.
        if (model.GetItemSet() >= 1)
            out += FormatText("playerChar:LoadStoredModel(%d);\n", model.GetItemSet());
    }
    else
        out += FormatText("playerChar:SetSkin(%d);\n", model.GetSkin());
    if (const int animation = instance->GetCurrentAnimation())
        out += FormatText("playerChar:PlayAnimation(%d);\n", animation);
}

namespace
{
struct TextToken
{
    std::string text;
    bool number = false;
    float value = 0;
};

// Splits on runs of spaces and semicolons, so "walk 10 20;stop" gives walk, 10, 20, stop. Empty
// tokens never get in, which is why callers may read the first character of each text.
std::vector<TextToken> Tokenize(const std::string& script)
{
    std::vector<TextToken> tokens;
    size_t i = 0;
    while (i < script.size())
    {
        while (i < script.size() && (script[i] == ' ' || script[i] == ';'))
            ++i;
        const size_t start = i;
        while (i < script.size() && script[i] != ' ' && script[i] != ';')
            ++i;
        if (i == start)
            break;
        TextToken t;
        t.text = script.substr(start, i - start);
        // The first character alone decides between number and word. The cast keeps isdigit
        // defined for bytes above 127.
        t.number = std::isdigit(static_cast<unsigned char>(t.text[0])) != 0;
        if (t.number)
            ParseFloat(t.text.c_str(), t.value);
        tokens.push_back(std::move(t));
    }
    return tokens;
}
} // namespace

void CBipedObject::RunTextEvents()
{
    if (m_events.empty())
        return;
    // The list is taken over before anything runs, so events added by a command wait for the next
    // call and do not disturb this loop.
    const std::vector<ObjectEvent> events = std::move(m_events);
    m_events.clear();
    // Lives across all events of the call: a later "colr" that gives fewer numbers keeps the
    // earlier components.
    float colour[3] = {0, 0, 0};
    for (const ObjectEvent& event : events)
    {
        const std::vector<TextToken> tokens = Tokenize(event.script);
        // A script must open with a word; one that starts with a number is dropped whole.
        if (tokens.empty() || tokens[0].number)
            continue;
        for (size_t i = 0; i < tokens.size(); ++i)
        {
            if (tokens[i].number)
                continue;
            // Four characters select the command, so "walking" acts as "walk".
            const std::string command = tokens[i].text.substr(0, 4);
            auto numberAt = [&](size_t k) { return k < tokens.size() && tokens[k].number; };
            if (command == "anim" && i + 1 < tokens.size())
            {
                if (tokens[i + 1].number)
                    PlayAnimation(static_cast<int>(tokens[i + 1].value), true);
                else
                    PlayAnimationByName(tokens[i + 1].text.c_str(), true);
                // Steps over the operand, otherwise an animation named "stop" would also run as a
                // command.
                ++i;
            }
            else if (command == "colr")
            {
                // Each component is checked by itself. The index stays put, as the number test
                // above skips these operands anyway.
                for (int c = 0; c < 3; ++c)
                    if (numberAt(i + 1 + c))
                        colour[c] = tokens[i + 1 + c].value;
                if (CAnimInstanceBase* instance = GetAnimInstance())
                    instance->SetRenderParams(colour[0], colour[1], colour[2], 1.0f);
            }
            else if (command == "spds" && numberAt(i + 1))
                SetSpeedScale(tokens[++i].value);
            else if (command == "stop")
                ForceStop();
            else if (command == "walk" && numberAt(i + 1) && numberAt(i + 2))
            {
                // The two numbers are x and z; the height stays the character's own.
                WalkTo(Vector3(tokens[i + 1].value, m_position.y, tokens[i + 2].value), true);
                i += 2;
            }
        }
    }
}

} // namespace VornEngine
