// Vegetation: lit per vertex, swaying in the wind. swayParams = (game time, model height (at
// least 1), render origin x mod 6, z mod 6): the higher a vertex, the further it moves.
include :IDR_FX_MESH_COMMON

parameter float4 swayParams : ConstVector0 = 0 1 0 0

shared sway
// The object-space position moved by the wind.
vec3 Swayed(vec3 position)
{
    float h = clamp(position.y / max(swayParams.y, 1.0), 0.0, 1.0);
    vec3 wp = (vec4(position, 1.0) * mWorld).xyz;
    float phase = swayParams.x * 1.7 + (wp.x + swayParams.z) * 0.7 + (wp.z + swayParams.w) * 0.5;
    vec3 p = position;
    p.xz += vec2(sin(phase), cos(phase * 0.8)) * (h * h * 0.05 * max(swayParams.y, 1.0));
    return p;
}
end

technique Main
pass P0
vertex transform lighting fog sway
in vec3 POSITION0;
in vec3 NORMAL0;
in vec2 TEXCOORD0;
out vec4 colour;
out vec2 uv;
out float fog;
void main()
{
    vec3 p = Swayed(POSITION0);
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

technique GenShadowMap
pass P0
vertex sway
in vec3 POSITION0;
void main()
{
    gl_Position = vec4(Swayed(POSITION0), 1.0) * mWorldViewProj;
}
end
fragment shadowcaster
void main()
{
    oColor = ShadowMapColour(gl_FragCoord.z);
}
end
end
end
