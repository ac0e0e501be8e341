/*
 * Turns characters into network records and puts received values back on them, for client and
 * server alike. When sending, WriteEnvSimRecord captures the current values, compares them with
 * the net-state record and writes only the groups that changed or are due for a refresh. When
 * receiving, the caller pushes motion and looks into the record's rings, moves the character with
 * EnvSimMoveToward and hands its looks to ApplyEnvSimLooks, which asks the model gate before
 * loading anything. The static record and log counter expect a single thread.
 */
#include "characters/network/EnvSimCharacters.h"

#include <cmath>
#include <typeinfo>

#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "characters/network/NetworkCharacter.h"
#include "characters/rpg/RpgCharacter.h"
#include "core/assets/AssetEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "models/animation/AnimInstanceBase.h"
#include "models/vornx/CharModelInstance.h"
#include "models/vornx/VornXAnimInstance.h"
#include "platform/log/OutputLog.h"
#include "scene/root/SceneObject.h"

namespace VornEngine
{

namespace
{
// Render groups a network character draws in.
constexpr int32_t kNetworkCharacterRenderGroups = 4 | 16;
// Bounds both the refused names remembered for a peer and the log lines they cause.
constexpr size_t kRefusedNamesLogged = 64;

std::string ModelKey(CBipedObject& g)
{
    AssetEntity* model = g.GetPrimaryAsset();
    return model ? model->GetKey().ToString() : std::string();
}

// ModelKey into a text that keeps its room.
void AssignModelKey(CBipedObject& g, std::string& out)
{
    // A key in name form is copied straight into the existing buffer; other forms go through a
    // temporary text.
    AssetEntity* model = g.GetPrimaryAsset();
    if (model != nullptr && model->GetKey().form == AssetKey::FormName)
        out.assign(model->GetKey().name);
    else
        out = ModelKey(g);
}

void SaveAppearance(const CharModelInstance& instance, std::vector<uint8_t>& bytes)
{
    // Grows to the largest size first so the model can write in place, then shrinks to the size it
    // returned. Shrinking keeps the capacity, so a reused vector does not allocate again.
    bytes.resize(kEnvSimMaxAppearance);
    bytes.resize(instance.SaveAppearance(bytes.data(), bytes.size()));
}

std::vector<uint8_t> Appearance(const CharModelInstance& instance)
{
    std::vector<uint8_t> bytes;
    SaveAppearance(instance, bytes);
    return bytes;
}

// Running and walking count as motion. The global flag is not compared, so a change of it alone
// does not force a record; it travels with the next one written.
bool MotionEquals(const NetStateRecord& r, const EnvSimRecord& c)
{
    const EnvSimMotion& m = c.motion;
    return r.position.CurrentEquals(m.position) && r.facing.CurrentEquals(m.facing) &&
           r.verticalSpeed.CurrentEquals(m.verticalSpeed) && r.speed.CurrentEquals(m.speed) &&
           r.animationId.CurrentEquals(m.animationId) && r.running.CurrentEquals(c.running) &&
           r.walking.CurrentEquals(c.walking);
}

bool LooksEqual(const NetStateRecord& r, const EnvSimLooks& l)
{
    if (!r.sizeScale.CurrentEquals(l.sizeScale) || !r.modelName.CurrentEquals(l.modelName) ||
        !r.customizable.CurrentEquals(l.customizable))
        return false;
    // Only the ring that PushEnvSimLooks fills for this kind of model is compared; the other may
    // hold values from an earlier model.
    return l.customizable ? r.appearance.CurrentEquals(l.appearance) : r.skin.CurrentEquals(l.skin);
}
} // namespace

CBipedObject* EnvSimCharacter(CBaseObject* object)
{
    // The null test must come first: typeid on a dereferenced null pointer throws. Classes derived
    // from the three below miss the exact matches and reach the dynamic_cast.
    if (object == nullptr || object->GetMyType() < CBaseObject::CATEGORY_FIRST_CHARACTER)
        return nullptr;
    // The usual classes by their exact type: a dynamic_cast down these hierarchies is slow.
    const std::type_info& type = typeid(*object);
    if (type == typeid(CBipedObject))
        return static_cast<CBipedObject*>(object);
    if (type == typeid(CRpgCharacter))
        return static_cast<CRpgCharacter*>(object);
    if (type == typeid(CNetworkCharacter))
        return static_cast<CNetworkCharacter*>(object);
    return dynamic_cast<CBipedObject*>(object);
}

bool CaptureEnvSimRecord(CBipedObject& g, const std::string& name, EnvSimRecord& out)
{
    CVornXAnimInstance* animation = g.GetCharacterAnimInstance();
    if (animation == nullptr)
        return false;
    CharModelInstance* model = &animation->GetCharModel();
    out.name = name;
    out.hasMotion = out.hasLooks = true;
    g.GetPosition(out.motion.position);
    out.motion.facing = g.GetFacing();
    out.motion.verticalSpeed = g.GetVerticalSpeed();
    out.motion.speed = g.GetSpeed();
    out.motion.animationId = animation->GetCurrentAnimation();
    CBipedStateManager* states = g.GetBipedStateManager(false);
    const bool standing = g.IsStanding();
    // At most one of the two flags is set: standing clears both, and a moving character without a
    // state manager counts as running.
    if (states == nullptr || standing)
    {
        out.running = !standing;
        out.walking = false;
    }
    else
    {
        out.walking = states->IsWalkMode();
        out.running = !out.walking;
    }
    out.global = g.IsGlobal();
    // The caller may reuse the record, so leftovers of the previous character are cleared; only
    // one of skin and appearance is filled below.
    out.looks.appearance.clear();
    out.looks.skin = 0;
    out.looks.sizeScale = g.GetSizeScale();
    AssignModelKey(g, out.looks.modelName);
    out.looks.customizable = model->IsCustomisable();
    if (out.looks.customizable)
        SaveAppearance(*model, out.looks.appearance);
    else
        out.looks.skin = model->GetSkin();
    return true;
}

bool WriteEnvSimRecord(CBipedObject& g, NetStateRecord& r, const std::string& name, int frame,
                       bool server, CEnvSimBlockWriter& block)
{
    // One record reused for every character (main thread only): its texts and bytes keep
    // their room.
    static EnvSimRecord current;
    if (!CaptureEnvSimRecord(g, name, current))
        return false;
    const bool motionChanged = !MotionEquals(r, current);
    const bool looksChanged = !LooksEqual(r, current.looks);
    // Unchanged values are still repeated at intervals. At frame 10 a record last sent at 8 is
    // held back (8 > 7), while one last sent at 7 goes out.
    if (!motionChanged && !looksChanged && r.sentFrames[0] > frame - kEnvSimRecordRefresh)
        return false;
    const int looksRefresh = server ? kEnvSimServerLooksRefresh : kEnvSimClientLooksRefresh;
    r.sentFrames[0] = frame;
    // Each group has its own refresh clock, so a record may carry neither group and then serves
    // only as a sign of life with the flags. Motion sent at frame 1 is due again at frame 10.
    current.hasMotion = motionChanged || r.sentFrames[1] <= frame - kEnvSimMotionRefresh;
    current.hasLooks = looksChanged || r.sentFrames[2] <= frame - looksRefresh;
    if (current.hasMotion)
        r.sentFrames[1] = frame;
    if (current.hasLooks)
        r.sentFrames[2] = frame;
    block.WriteRecord(current);
    // Without the server flag the rings stay untouched, so a changed value keeps counting as
    // changed until other code pushes it into them.
    if (server)
    {
        // The next comparison is against what this peer was last sent.
        if (current.hasMotion)
            PushEnvSimMotion(r, frame, current);
        else
        {
            r.walking.Push(frame, current.walking);
            r.running.Push(frame, current.running);
            r.global.Push(frame, current.global);
        }
        if (current.hasLooks)
            PushEnvSimLooks(r, frame, current.looks);
    }
    return true;
}

void PushEnvSimMotion(NetStateRecord& r, int frame, const EnvSimRecord& record)
{
    const EnvSimMotion& m = record.motion;
    r.position.Push(frame, m.position);
    r.facing.Push(frame, m.facing);
    r.verticalSpeed.Push(frame, m.verticalSpeed);
    r.speed.Push(frame, m.speed);
    r.animationId.Push(frame, m.animationId);
    r.walking.Push(frame, record.walking);
    r.running.Push(frame, record.running);
    r.global.Push(frame, record.global);
}

void PushEnvSimLooks(NetStateRecord& r, int frame, const EnvSimLooks& looks)
{
    r.sizeScale.Push(frame, looks.sizeScale);
    r.modelName.Push(frame, looks.modelName);
    r.customizable.Push(frame, looks.customizable);
    if (looks.customizable)
        r.appearance.Push(frame, looks.appearance);
    else
        r.skin.Push(frame, looks.skin);
}

void EnvSimMoveToward(CBipedObject& g, const Vector3& target, float facing, float speed,
                      float verticalSpeed, bool running, bool walking, bool serverRule)
{
    Vector3 p;
    g.GetPosition(p);
    const float dx = target.x - p.x, dz = target.z - p.z;
    const float d2 = dx * dx + dz * dz;
    const float dy = target.y - p.y;
    // Distance is horizontal and squared: an offset of 3 and 2 gives 13 and jumps straight to the
    // target, while 3 and 1 gives 10 and still moves there. Height plays no part in this test.
    if (d2 > 10)
    {
        g.SetPosition(target);
        return;
    }
    bool standing = serverRule ? speed == 0 : (!running && !walking);
    // The sender has stopped but G is at least half a unit away, so it covers the rest at a run
    // instead of sliding there.
    if (standing && d2 >= 0.25f)
    {
        standing = false;
        walking = false;
    }
    if (standing)
    {
        // G is still moving although the sender stands: an active GOTO is redirected to end at the
        // target, and any other movement is cut short by placing G there.
        if (!g.IsStanding())
        {
            BipedWayPoint& waypoint = g.GetCurrentWaypoint();
            if (waypoint.type == BipedWayPoint::GOTO)
                waypoint.position = target;
            else
                g.SetPosition(target);
            return;
        }
        // The sender is rising and G is not, or lags more than 0.5 below. G takes the target's x
        // and z but keeps its own height, so the jump action itself lifts it.
        if (std::fabs(dy) <= 5 && verticalSpeed > 0 && (g.GetVerticalSpeed() <= 0 || dy > 0.5f))
        {
            g.SetPosition(Vector3(target.x, p.y, target.z));
            g.GetBipedStateManager(true)->AddAction(CBipedStateManager::ACTION_JUMP);
            return;
        }
        // Starts the fall only when G has no vertical speed yet; the position is then taken over
        // in either case.
        if (std::fabs(dy) <= 5 && verticalSpeed < 0 && g.GetVerticalSpeed() == 0)
            g.FallDown();
        g.SetPosition(target);
        return;
    }
    CBipedStateManager* states = g.GetBipedStateManager(true);
    states->SetPos(target);
    states->SetTargetFacing(facing);
    // Walk mode off means running, so the running flag is not passed on. Under the server rule
    // that flag has no influence at all.
    states->SetWalkMode(walking);
    states->AddAction(CBipedStateManager::ACTION_GOTO, "1");
}

void EnvSimPlayAnimation(CBipedObject& g, int id)
{
    CAnimInstanceBase* animation = g.GetAnimInstance();
    // Comparing with the current animation keeps an id repeated in every update from being
    // requested again.
    if (animation != nullptr && id > kEnvSimLastCommonAnimation &&
        animation->GetCurrentAnimation() != id)
        g.PlayAnimation(id, false);
}

CNetworkCharacter* CreateEnvSimCharacter(CSceneObject& scene, const std::string& name,
                                         const Vector3& position, float facing)
{
    auto* character = new CNetworkCharacter();
    character->SetIdentifier(name);
    character->SetFlags(character->GetFlags() | kNetworkCharacterRenderGroups);
    character->SetPosition(position);
    character->SetFacing(facing);
    // The name is set before this call because later records find the character by it through
    // GetOPC. If the scene refuses the character, the reference from its creation is given up
    // here.
    if (!scene.AddOPC(character))
    {
        character->Release();
        return nullptr;
    }
    return character;
}

void LogDamagedEnvSimUpdate(const std::string& peer)
{
    // One counter serves all peers, so the limit is 100 lines in total, and the hundredth
    // announces the silence.
    static int logged = 0;
    if (logged >= 100)
        return;
    ++logged;
    OutputLog("warning: a damaged character update from %s was dropped%s.\r\n", peer.c_str(),
              logged == 100 ? " (further ones are not logged)" : "");
}

bool CEnvSimModelGate::Admit(const std::string& peer, const std::string& name)
{
    Peer& p = m_peers[peer];
    // Names already admitted are checked before the limit: with 16 names in use a seventeenth is
    // refused, but the first 16 still pass.
    if (p.admitted.count(name) != 0)
        return true;
    const bool allowed = IsPeerModelNameAllowed(name);
    if (allowed && p.admitted.size() < kEnvSimModelNamesPerPeer)
    {
        p.admitted.insert(name);
        return true;
    }
    // The insert succeeds only for a name not yet in the set, which gives one log line per name. A
    // full set stops the logging but not the refusal.
    if (p.refused.size() < kRefusedNamesLogged && p.refused.insert(name).second)
    {
        if (allowed)
            OutputLog("warning: the model \"%s\" from %s was not loaded: a peer may bring at "
                      "most %zu model names.\r\n",
                      name.c_str(), peer.c_str(), kEnvSimModelNamesPerPeer);
        else
            OutputLog("warning: the model name \"%s\" from %s was refused: only relative "
                      "names without \"..\" or ':' are loaded.\r\n",
                      name.c_str(), peer.c_str());
    }
    return false;
}

void ApplyEnvSimLooks(CBipedObject& g, const EnvSimLooks& looks, const std::string& peer,
                      CEnvSimModelGate& gate)
{
    // An empty model name leaves model, skin and appearance alone; only the size scale is applied.
    if (!looks.modelName.empty())
    {
        bool reloaded = false;
        // The gate is asked last, so a name that needs no load does not use up one of the peer's
        // places.
        if ((g.GetCharModelInstance() == nullptr || ModelKey(g) != looks.modelName) &&
            gate.Admit(peer, looks.modelName))
        {
            WorldAssetManager* assets = EngineGlobals::GetAssetManager();
            AssetEntity* model = assets ? assets->LoadVornXModel("", looks.modelName) : nullptr;
            if (model != nullptr)
            {
                if (model->IsValid())
                {
                    g.ResetBaseModel(model);
                    reloaded = true;
                }
                model->Release(); // the character holds its own reference
            }
        }
        // Fetched after the reset, which may have given the character another instance. When no
        // new model was loaded, the looks go onto the present one.
        if (CharModelInstance* instance = g.GetCharModelInstance())
        {
            if (!looks.customizable)
            {
                if (instance->GetSkin() != looks.skin)
                    instance->SetSkin(looks.skin);
            }
            else if (looks.appearance == Appearance(*instance))
            {
                // The bytes already match, but a newly set base model must still be marked as
                // modified.
                if (reloaded)
                {
                    instance->SetEquipmentModified();
                    instance->SetModified();
                }
            }
            else
            {
                if (!looks.appearance.empty())
                    instance->LoadAppearance(looks.appearance.data(), looks.appearance.size());
                instance->SetEquipmentModified();
                instance->SetModified();
            }
        }
    }
    if (g.GetSizeScale() != looks.sizeScale)
        g.SetSizeScale(looks.sizeScale);
}

} // namespace VornEngine
