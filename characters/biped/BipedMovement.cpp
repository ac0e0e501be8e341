// The waypoint step and one movement step of a character: turning toward the goal, walking
// along the move angle, feeling for walls with horizontal rays, sliding or stopping in a
// corner, the floor from the physics world and the terrain, falling, climbing, floating and
// sinking, and the tilt of the up vector.
#include "characters/biped/BipedObject.h"

#include "characters/biped/BipedProbe.h"
#include "characters/biped/BipedStateManager.h"
#include "characters/physics/PhysicsWorld.h"
#include "models/vornx/VornXAnimInstance.h"
#include "platform/math/GeometryHelpers.h"
#include "scene/SceneServices.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

namespace
{
constexpr float kGravity = 9.81f;
constexpr float kLowestFloor = -1000.0f;
constexpr float kWallThreshold = 0.16f;
constexpr int kMaxSubSteps = 10;

// Zero where there is no terrain (the terrain's own default height).
float TerrainHeight(float x, float z)
{
    float height = 0;
    return ISceneServices::Get().GetTerrainHeight(x, z, height) ? height : 0.0f;
}

Vector3 Flat(const Vector3& v)
{
    return Vector3(v.x, 0, v.z);
}
} // namespace

// Splits a long step into pieces of about 0.1 units, so the wall probes are not jumped over: a
// step of 0.35 gives 4. The cap limits the cost, so steps beyond 1 unit get longer pieces.
int CBipedObject::GetSubStepCount(float dt) const
{
    const float step = m_speed * dt;
    // Written as a negation so that a NaN also ends here, before the conversion to int.
    if (!(step > 0.1f))
        return 1;
    return std::min(static_cast<int>(std::ceil(step * 10.0f)), kMaxSubSteps);
}

// Performs one frame of the current waypoint. The reference w belongs to the waypoint being
// popped, so the cases copy what they need from it before PopWaypoint.
void CBipedObject::WaypointStep(float dt)
{
    BipedWayPoint& w = GetCurrentWaypoint();
    switch (w.type)
    {
    case BipedWayPoint::NONE:
        // In the air the step still has to run. Its goal is the character's own position, so the
        // distance 0 lies under the tolerance, horizontal motion is skipped and just the vertical
        // part acts.
        if (m_verticalSpeed == 0)
            m_speed = 0;
        else
            MoveTowards(dt, m_position, 1.0f, nullptr);
        if (m_facing != m_facingTarget)
            SmoothMoveAngle(m_facing, m_facingTarget, 2.7f * dt);
        break;
    case BipedWayPoint::GOTO:
    {
        float angle = 0;
        if (ComputeFacingTarget(w.position, m_position, angle))
        {
            // A copy keeps the goal fixed through the sub-steps, which hand actions to the state
            // manager.
            const Vector3 goal = w.position;
            m_moveAngle = angle;
            float facing = m_facing;
            SmoothMoveAngle(facing, NormalizeAngle(angle), dt);
            SetFacing(facing);
            MoveTowards(dt, goal, 0, nullptr);
        }
        else
        {
            // No direction is left, so the goal is reached; the facing asked for is then turned to
            // by the waypoints that follow.
            const bool useFacing = w.useFacing;
            const float facing = w.facing;
            PopWaypoint();
            if (useFacing)
                m_facingTarget = facing;
        }
        break;
    }
    case BipedWayPoint::TURN:
        if (SmoothFacing(dt, w.facing))
            PopWaypoint();
        break;
    case BipedWayPoint::FORWARD:
        // The goal is set one facing vector ahead on each call, so it keeps moving on, and this
        // case does not pop the waypoint itself.
        MoveTowards(dt, m_position + GetFacingVector(), 0, nullptr);
        break;
    case BipedWayPoint::RIDE:
    {
        CBipedObject* mount = GetMount();
        // A mount that is gone, or has lost its character animation, ends the ride and clears the
        // mounted state.
        if (!mount || !mount->GetCharacterAnimInstance())
        {
            PopWaypoint();
            GetBipedStateManager(true)->SetMounted(false);
            break;
        }
        m_up = mount->GetUpVector();
        SmoothMoveAngle(m_facing, mount->GetFacing() + w.facing, 2 * dt);
        // The rider is placed by its render matrix, whose translation is relative to the render
        // origin; adding the origin gives the world position.
        Matrix4 world;
        GetRenderMatrix(world);
        m_position = world.GetTranslation() + ISceneServices::Get().GetRenderOrigin();
        break;
    }
    case BipedWayPoint::TURN_THEN_GOTO:
    {
        const Vector3 goal = w.position;
        float angle = 0;
        if (ComputeFacingTarget(goal, m_position, angle))
        {
            m_facingTarget = angle;
            m_moveAngle = angle;
        }
        // The short circuit holds the character in place until the turn is complete, and the
        // waypoint goes when the move reports arrival.
        if (SmoothFacing(2 * dt, m_facingTarget) && MoveTowards(dt, goal, 0, nullptr))
            PopWaypoint();
        break;
    }
    case BipedWayPoint::STAND:
        // A negative timer means standing without a time limit. Otherwise the remainder is clamped
        // to 0, so the exact comparison below is sure to hit.
        if (w.timer >= 0)
        {
            w.timer = std::max(w.timer - dt, 0.0f);
            if (w.timer == 0)
            {
                PopWaypoint();
                break;
            }
        }
        ForceStop();
        SmoothFacing(dt, m_facingTarget);
        break;
    default:
        break;
    }
}

bool CBipedObject::MoveTowards(float dt, const Vector3& destination, float tolerance, bool* slid)
{
    const int steps = GetSubStepCount(dt);
    if (steps <= 1)
        return MoveOneStep(dt, destination, tolerance, slid);
    bool reached = false;
    // Each piece is a complete step with water, walls and floor, and arrival ends the loop early.
    // A dt of 0.1 in 4 pieces gives steps of 0.025.
    for (int i = 0; i < steps && !reached; ++i)
        reached = MoveOneStep(dt / static_cast<float>(steps), destination, tolerance, slid);
    return reached;
}

// Finds where one step along the facing ends; the destination plays no part here. The caller
// passes newPosition equal to m_position, so an early return means no horizontal move. The first
// probe looks for a wall, the second finds the wall's direction, and the third checks the new
// place.
void CBipedObject::MoveHorizontally(float dt, Vector3& newPosition, bool& slid)
{
    CPhysicsWorld* world = CPhysicsWorld::GetInstance();
    const float r = m_physicsRadius;
    const float R = GetPhysicsRadius();
    const Vector3 f = GetFacingVector();
    const Vector3 straightMove = m_position + f * (m_speed * dt);
    ProbeRecord first, second, third;
    // The rays start at 2r above the feet, half of the body height of 4r that MoveOneStep uses.
    ProbeObstacles(world, first, m_position + Vector3(0, 2 * r, 0), f, R, 3, kWallThreshold);
    bool straight = false;
    if (first.hitCount > 1)
        return; // a corner: no horizontal move
    if (first.hitCount == 0)
        newPosition = straightMove;
    else
    {
        slid = true;
        const Vector3 n = Vector3::Normalize(Flat(first.normalSum));
        // The double cross product leaves the part of the facing that runs along the wall. Facing
        // (1, 0, 0) with normal (-0.71, 0, 0.71) gives (0.71, 0, 0.71).
        const Vector3 along = Vector3::Normalize(Vector3::Cross(n, Vector3::Cross(f, n)));
        const ProbeRecord::Ray& nearest = first.rays[first.nearest];
        ProbeObstacles(world, second, first.origin + Flat(along) * 0.1f, nearest.direction,
                       m_speed * dt + R, 1, kWallThreshold);
        if (second.nearest < 0)
        {
            straight = true;
            newPosition = straightMove;
        }
        else
        {
            // The two impact points give the wall's direction. If they coincide there is none, and
            // the character stays where it is.
            Vector3 w = Flat(second.rays[second.nearest].impact - nearest.impact);
            if (w.LengthSq() == 0)
                return;
            w = Vector3::Normalize(w);
            const Vector3 c2 = Vector3::Cross(second.rays[second.nearest].direction, w);
            const Vector3 c3 = Vector3::Cross(f, w);
            // The ray points into the wall. When the facing lies on the other side of the wall
            // line, or along it, it does not lead into the wall, and the straight step stands.
            if (c3.y * c2.y <= 0)
            {
                straight = true;
                newPosition = straightMove;
            }
            else
                newPosition = m_position + w * (Vector3::Dot(w, f) * m_speed * dt);
        }
    }
    if (newPosition == m_position)
        return;
    ProbeObstacles(world, third, first.origin + (newPosition - m_position), f, R, 3,
                   kWallThreshold);
    if (third.nearest < 0)
        return;
    // Sliding into a second wall would push the character to and fro in the corner, so the move is
    // dropped altogether.
    if (slid && !straight && IsCorner(third, first, kWallThreshold))
    {
        newPosition = m_position;
        return;
    }
    const ProbeRecord::Ray& hit = third.rays[third.nearest];
    // Keeps a gap of R - 0.1 to the wall: with R = 0.5 and a hit at 0.3 the character is set back
    // by 0.1, to 0.4. A hit farther than that gap changes nothing.
    const float back = R - hit.distance - 0.1f;
    if (back >= 0)
        newPosition -= hit.direction * back;
}

bool CBipedObject::MoveOneStep(float dt, const Vector3& destination, float tolerance, bool* slid)
{
    // Outside the shared region nothing moves in; a character already outside goes freely.
    if (const CShapeAABB* region = GetMovableRegion())
    {
        const Vector3 lo = region->GetMin(), hi = region->GetMax();
        const bool destinationInside = lo.x <= destination.x && destination.x < hi.x &&
                                       lo.z <= destination.z && destination.z < hi.z;
        const bool inside = lo.x <= m_position.x && m_position.x <= hi.x && lo.z <= m_position.z &&
                            m_position.z <= hi.z;
        // Reported as reached, so the sub-step loop ends and a TURN_THEN_GOTO waypoint is popped.
        // The vertical motion is skipped as well, and *slid is left untouched.
        if (!destinationInside && inside)
            return true;
    }
    CBipedStateManager* states = GetBipedStateManager(true);
    ISceneServices& scene = ISceneServices::Get();
    const float r = m_physicsRadius;
    const float height = 4 * r;

    // Water.
    bool floating = false;
    float floatingHeight = 0;
    float a = kGravity;
    const bool feetUnder = scene.IsPointUnderWater(m_position);
    if (feetUnder)
    {
        const bool headUnder = scene.IsPointUnderWater(m_position + Vector3(0, height, 0));
        float depth = 1.0f;
        if (headUnder)
            states->AddAction(CBipedStateManager::ACTION_IN_WATER);
        else
        {
            // The share of the body under water, from 0 to 1: with a height of 1, water at 10 and
            // feet at 9.4 it is 0.6.
            depth = (scene.GetWaterLevel() - m_position.y) / height;
            if (states->IsSwimming())
                states->AddAction(CBipedStateManager::ACTION_OUT_OF_WATER);
        }
        // Net downward acceleration with buoyancy. Density 0.8 at depth 0.6 leaves a quarter of
        // gravity; density 0.5 fully under gives -9.81, which is upward. Zero density is kept out
        // of the division.
        const float g = m_density == 0 ? kGravity : (1 - depth / m_density) * kGravity;
        const float vs = m_verticalSpeed;
        // Drag grows with the square of the speed and opposes it: it adds to the pull while rising
        // and lessens it while sinking.
        a = vs > 0 ? g + 0.1f * vs * vs : g - 0.1f * vs * vs;
        if (!headUnder && m_density < 1 && std::fabs(vs) < 0.5f)
        {
            floating = true;
            // The height of rest, where the submerged share equals the density: water at 10,
            // height 1 and density 0.8 put the feet at 9.2.
            floatingHeight = scene.GetWaterLevel() - height * m_density;
            if (std::fabs(depth - m_density) * height <= 0.001f)
            {
                // Kept off zero on purpose: at exactly 0 the NONE waypoint would stop stepping,
                // and the branch for a lower floor would start a descent at walking speed.
                m_verticalSpeed = 0.001f;
                a *= 0.1f;
            }
        }
    }
    else
        states->AddAction(CBipedStateManager::ACTION_OUT_OF_WATER);

    // Reach test on the ground plane.
    bool reached = false;
    Vector3 newPosition = m_position;
    const Vector3 toGoal = Flat(destination - m_position);
    const float d2 = toGoal.LengthSq();
    // A zero tolerance asks for exact arrival, when this step can cover the distance. Any other
    // value is compared with the squared distance, so 4 means within 2 units.
    if (tolerance == 0)
    {
        const float step = m_speed * dt;
        if (step * step >= d2)
        {
            newPosition = destination;
            reached = true;
        }
    }
    else
        reached = tolerance > d2;

    bool slide = false;
    if (!reached && m_speed != 0)
        MoveHorizontally(dt, newPosition, slide);

    // Floor under the new x and z, from the old height.
    const float y = m_position.y;
    m_position.x = newPosition.x;
    m_position.z = newPosition.z;
    // Stands for no physics floor, far below the feet. The ray starts at head height, so ledges up
    // to the body height count as floor: feet at 5, height 2 and a hit at 1.5 give 5.5.
    float physicsFloor = y + height - 1000.0f;
    IScenePhysics::RayHit hit;
    if (CPhysicsWorld* world = CPhysicsWorld::GetInstance())
        if (world->RaycastClosest(Vector3(m_position.x, y + height, m_position.z),
                                  Vector3(0, -1, 0), 10.0f, hit))
            physicsFloor = y + height - hit.distance;
    const float terrain = TerrainHeight(m_position.x, m_position.z);
    bool underTerrain = false, tilt = false;
    float floor;
    if (y + height < terrain)
    {
        // With the head below the terrain the character is underneath it, as in a cave, so the
        // terrain must not lift it to the surface.
        floor = physicsFloor;
        underTerrain = true;
    }
    else if (physicsFloor > terrain)
        floor = physicsFloor;
    else
    {
        floor = terrain;
        // The body leans with the ground while the feet are less than a body height above the
        // terrain.
        tilt = terrain + height > y;
    }
    floor = std::max(floor, kLowestFloor);

    // Vertical motion.
    float vs = m_verticalSpeed;
    if (floor < y)
    {
        // Leaving a ledge or walking downhill starts the descent at walking speed, so the
        // character follows a slope instead of hovering off it.
        if (vs == 0)
            vs = -std::fabs(m_speed);
        float next = vs - a * dt;
        // Light characters have a top falling speed of ten times their density: 3 for a density of
        // 0.3.
        if (m_density <= 0.5f && next < 0 && next < -10 * m_density)
            next = -10 * m_density;
        // Uses the mean of the old and new speed: from -4 with a = 9.81 and dt = 0.1 the next
        // speed is -4.981 and the drop about 0.449.
        const float newY = floating ? floatingHeight : y + (vs + next) * dt / 2;
        // A zero here would read as standing on the ground at the next step, so the top of a jump
        // gets a tiny speed.
        if (next == 0)
            next = 0.001f;
        if (newY <= floor)
        {
            m_position.y = floor;
            m_verticalSpeed = 0;
            states->AddAction(CBipedStateManager::ACTION_LANDED);
        }
        else
        {
            m_position.y = newY;
            m_verticalSpeed = next;
            // Drops of less than r do not count as falling, which keeps small steps from setting
            // off the action.
            if (newY >= floor + r && next < 0)
                states->AddAction(CBipedStateManager::ACTION_FALLING);
        }
    }
    else if (floor > y)
    {
        // Ground higher than the feet is climbed at 2 units per second or more. Just a character
        // already rising faster than that, as in a jump, keeps its own speed.
        const float climb = std::max(std::fabs(m_speed), 2.0f);
        const bool rising = vs > climb;
        if (!rising)
            vs = climb;
        const float next = vs - a * dt;
        const float climbedY = y + (vs + next) * dt / 2;
        // Above the terrain the feet are set on the floor at once unless the jump carries them
        // past it; under the terrain they rise gradually and stop at the floor.
        if (!underTerrain)
            m_position.y = rising && climbedY >= floor ? climbedY : floor;
        else
            m_position.y = std::min(climbedY, floor);
        if (rising)
            m_verticalSpeed = next;
        else
        {
            m_verticalSpeed = 0;
            states->AddAction(CBipedStateManager::ACTION_LANDED);
        }
    }
    else if (vs <= 0)
        m_verticalSpeed = 0;
    else
    {
        // Standing exactly on the floor with an upward speed is a take-off; landing stores the
        // floor height itself, which makes the equality reliable.
        const float next = vs - a * dt;
        m_position.y += (vs + next) * dt / 2;
        m_verticalSpeed = next;
    }

    UpdateUpVector(dt, tilt);
    if (slid)
        *slid = slide;
    return reached;
}

void CBipedObject::UpdateUpVector(float dt, bool tilt)
{
    Vector3 target(0, 1, 0);
    if (tilt)
    {
        Vector3 n(0, 1, 0);
        if (!ISceneServices::Get().GetTerrainNormal(m_position.x, m_position.z, n))
            n = Vector3(0, 1, 0);
        // On nearly level ground the axis below would have almost no length to normalise, so the
        // normal is used directly.
        if (1 - n.y > 0.001f)
        {
            // The horizontal axis of the slope; turning the up vector about it by acos(n.y) would
            // bring it onto the normal.
            const Vector3 axis = Vector3::Normalize(Vector3(n.z, 0, -n.x));
            const float k = Vector3::Dot(GetFacingVector(), axis);
            // Facing up or down the slope takes the full tilt, facing along it takes none. With k
            // = 0.6 the share is 0.8, so a slope of 30 degrees tilts the body by 24.
            const float share = std::fabs(k) < 0.001f ? 1.0f : std::sqrt(std::max(0.0f, 1 - k * k));
            // Rounding can push n.y just past 1, where acos would return NaN.
            const float y = std::fmax(-1.0f, std::fmin(1.0f, n.y));
            target = Vector3::TransformNormal(Vector3(0, 1, 0),
                                              Matrix4::RotationAxis(axis, std::acos(y) * share));
        }
        else
            target = n;
    }
    // The up vector is both start and result, so the lean builds up over several frames instead of
    // snapping at an edge.
    StepTowardTarget(m_up, target, m_up, 0.7f * dt, 0);
}

} // namespace VornEngine
