// Vegetation: lit per vertex, swaying in the wind. swayParams = (game time, model height (at
// least 1), render origin x mod 6, z mod 6): the higher a vertex, the further it moves.
include :IDR_FX_MESH_COMMON

parameter float4 swayParams : ConstVector0 = 0 1 0 0

technique Main
pass P0
vertex transform lighting fog
in vec3 POSITION0;
in vec3 NORMAL0;
in vec2 TEXCOORD0;
out vec4 colour;
out vec2 uv;
out float fog;
void main()
{
    float h = clamp(POSITION0.y / max(swayParams.y, 1.0), 0.0, 1.0);
    vec3 wp = (vec4(POSITION0, 1.0) * mWorld).xyz;
    float phase = swayParams.x * 1.7 + (wp.x + swayParams.z) * 0.7 + (wp.z + swayParams.w) * 0.5;
    vec3 p = POSITION0;
    p.xz += vec2(sin(phase), cos(phase * 0.8)) * (h * h * 0.05 * max(swayParams.y, 1.0));
    vec3 worldPos, worldNormal;
    float depth;
    TransformVertex(p, NORMAL0, worldPos, worldNormal, depth);
    colour = LitColour(worldPos, worldNormal);
    uv = TEXCOORD0;
    fog = FogFactor(depth);
}
end
fragment fog
in vec4 colour;
in vec2 uv;
in float fog;
void main()
{
    oColor = Fogged(colour * texture(tex0, uv), fog);
}
end
end
end
