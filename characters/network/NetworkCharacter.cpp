/*
 * Configures sensing, saving and category at construction; the received state sits in the
 * NetStateMap base.
 */
#include "characters/network/NetworkCharacter.h"

namespace VornEngine
{

CNetworkCharacter::CNetworkCharacter()
{
    SetAlwaysSentient(true);
    SetSentientField(0xffff, false);
    SetPersistent(false);
    SetPerceptiveRadius(50.0f);
    SetSentientRadius(50.0f);
    SetMyType(CATEGORY_NETWORK_CHARACTER);
}

} // namespace VornEngine
