#pragma once

#include "characters/network/NetStateRecord.h"
#include "characters/rpg/RpgCharacter.h"

namespace VornEngine
{

// The local copy of a character another machine simulates: always sentient, senses groups 0 to
// 15 within 50 m, never saved to the NPC database, and keeps the state last received of it.
class CNetworkCharacter : public CRpgCharacter, public NetStateMap
{
public:
    CNetworkCharacter();
    int GetType() override { return TYPE_NETWORK_CHARACTER; }
};

} // namespace VornEngine
