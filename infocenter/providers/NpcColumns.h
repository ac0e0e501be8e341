#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "infocenter/providers/NPCDBItem.h"

namespace VornInfoCenter
{

// The columns of the [NPC] table after ID, in table order, each tied to its record field.
struct NpcColumn
{
    using Member = std::variant<std::string NPCDBItem::*, bool NPCDBItem::*, float NPCDBItem::*,
                                int NPCDBItem::*, std::vector<std::uint8_t> NPCDBItem::*>;
    const char* name;
    Member member;
    // Bound as a real although the field is an int.
    bool bindAsReal = false;
};

const std::vector<NpcColumn>& GetNpcColumns();
// The column of that name, or null ("ID" is not among them).
const NpcColumn* FindNpcColumn(const std::string& name);

} // namespace VornInfoCenter
