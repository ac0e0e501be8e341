// What the two ocean effects share. One tile is the shared N x N grid (stream 0, x and z in
// 0..tile) with the heights and slopes of the older and the newer finished wave step
// (streams 1 and 2), blended by the stage blend posScaleOffset.x and placed at
// posScaleOffset.zw; worldpos.y is the water level in render space, worldpos.x in the world.
// The reflection texture (stage 0) is sampled where the pixel lies on the screen, mirrored
// in u (the mirrored view is rolled 180 degrees) and scaled by uvScaleOffset for its wider
// field of view; the ripple bump map (stage 1, boolean0) scrolls with the wind
// (ConstVector3.xy per second of ConstVector1.y) and ruffles the normal. A Fresnel term
// (FresnelR0.x at normal incidence) mixes the reflection over the water colour ConstVector2;
// ConstVector1.x is -1 under water, where the normal turns down; ConstVector0 is (alpha depth
// scale, -, reflection weight, -).
// Needs the parameters and the fog block of :IDR_FX_MESH_COMMON, included beside it.

parameter float4 posScaleOffset : posScaleOffset = 0 0 0 0
parameter float4 uvScaleOffset : uvScaleOffset = 0.8 0.8 0.1 0.1
parameter float4 waterPos : worldpos = 0 0 0 1
parameter float4 eyePos : worldcamerapos = 0 0 0 1
parameter float4 fresnelR0 : FresnelR0 = 0.0977 0 0 0
parameter float4 shading : ConstVector0 = 1 0 1 0
parameter float4 sideAndClock : ConstVector1 = 1 0 0 0
parameter float4 waterColour : ConstVector2 = 0.06 0.09 0.09 1
parameter float4 windScroll : ConstVector3 = 0 0 0 0
parameter bool bumpEnabled : boolean0 = false
parameter texture tex1

shared oceanVertex
// Wave heights are in units of the unit patch; on a tile they are scaled up to a metre or so.
const float kWaveHeight = 12.0;
const float kWaveSlope = 0.12;
out vec3 worldPos;
out vec3 waveNormal;
out vec4 clipPos;
out float fog;
void OceanVertex(vec2 grid, float h1, vec2 s1, float h2, vec2 s2)
{
    float blend = posScaleOffset.x;
    float h = mix(h1, h2, blend) * kWaveHeight;
    vec2 s = mix(s1, s2, blend) * kWaveSlope;
    vec4 p = vec4(grid.x + posScaleOffset.z, waterPos.y + h, grid.y + posScaleOffset.w, 1.0);
    worldPos = p.xyz;
    waveNormal = normalize(vec3(-s.x, 1.0, -s.y));
    gl_Position = p * mWorldViewProj;
    clipPos = gl_Position;
    fog = FogFactor((p * mWorldView).z);
}
end

shared oceanFragment
in vec3 worldPos;
in vec3 waveNormal;
in vec4 clipPos;
in float fog;
vec4 OceanColour(float waterDepth)
{
    vec3 n = waveNormal;
    if (bumpEnabled)
    {
        vec2 scroll = windScroll.xy * sideAndClock.y;
        vec2 bump = texture(tex1, worldPos.xz * 0.08 + scroll).rg * 2.0 - 1.0;
        n = normalize(n + vec3(bump.x, 0.0, bump.y) * 0.25);
    }
    n *= sideAndClock.x;
    vec2 screen = clipPos.xy / clipPos.w * 0.5 + 0.5;
    screen.x = 1.0 - screen.x;
    vec2 uv = screen * uvScaleOffset.xy + uvScaleOffset.zw + n.xz * 0.03;
    vec3 reflection = texture(tex0, clamp(uv, 0.001, 0.999)).rgb;
    vec3 toEye = normalize(eyePos.xyz - worldPos);
    float facing = clamp(dot(n, toEye), 0.0, 1.0);
    float fresnel = fresnelR0.x + (1.0 - fresnelR0.x) * pow(1.0 - facing, 5.0);
    float sun = max(dot(n, normalize(sunVector.xyz)), 0.0);
    vec3 body = waterColour.rgb * (1.0 + 2.0 * sun);
    vec3 c = mix(body, reflection, clamp(fresnel * shading.z + 0.25, 0.0, 1.0));
    // Shallow water lets the ground show through; the shore fades out.
    float alpha = clamp(0.35 + 0.25 * waterDepth * shading.x, 0.35, 0.92);
    alpha = max(alpha, fresnel);
    return Fogged(vec4(c, alpha), fog);
}
end
