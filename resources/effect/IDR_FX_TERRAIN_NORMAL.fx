// Terrain tiles: the cell's base texture times the common texture, weighted by the base
// layer's mask, then up to two detail layers a pass, each its detail texture through its
// mask. A later pass (no base) gives the layers' colour with their combined mask as alpha,
// blended over the first. Lit per vertex while terrain lighting is on, fogged.
// Stages: 0 base, 1 common, 3 and 4 the first layer's mask and detail, 5 and 6 the second's,
// 7 the base layer's mask. Coordinates 0 address the cell, coordinates 1 repeat 16 times.
// While the tile receives the sun's shadow (stage 2) the shadow takes away the sun's diffuse
// light only; boolean 14 says stage 2 holds the map blurred for the terrain.
include :IDR_FX_MESH_COMMON
include :IDR_FX_SHADOW_RECEIVER

parameter texture tex1
parameter texture tex3
parameter texture tex4
parameter texture tex5
parameter texture tex6
parameter texture tex7
parameter bool basePass : boolean10 = true
parameter bool firstLayer : boolean11 = false
parameter bool secondLayer : boolean12 = false
parameter bool terrainLit : boolean13 = false
parameter bool shadowBlurred : boolean14 = false

shared terrainshadow
// The sun reaching a point: the blurred map holds ShadowMapColour averaged over its blur,
// decoded to within a step of 1/255, which the bias covers; else as on the meshes.
float TerrainShadowLit(vec4 shadowPos)
{
    if (!shadowBlurred)
        return ShadowLit(shadowPos);
    if (!shadowReceiving || shadowPos.w <= 0.0)
        return 1.0;
    vec3 s = shadowPos.xyz / shadowPos.w;
    float slope = length(vec2(dFdx(s.z), dFdy(s.z))) /
                  max(length(vec2(length(dFdx(s.xy)), length(dFdy(s.xy)))), 1e-6);
    float bias = min(1.5 / 255.0 + 3.0 * slope / max(shadowMapSize, 1.0), 0.03);
    return ShadowMapDepth(texture(tex2, s.xy).rgb) + bias >= min(s.z, 1.0) ? 1.0 : 0.0;
}
end


technique Main
pass P0
ZFunc = LESSEQUAL
vertex transform lighting fog
in vec3 POSITION0;
in vec3 NORMAL0;
in vec2 TEXCOORD0;
in vec2 TEXCOORD1;
out vec4 colour;
out vec3 sunDiffuse;
out vec4 shadowPos;
out vec2 uv0;
out vec2 uv1;
out float fog;
void main()
{
    vec3 worldPos, worldNormal;
    float depth;
    TransformVertex(POSITION0, NORMAL0, worldPos, worldNormal, depth);
    colour = terrainLit ? LitColourShadowed(worldPos, worldNormal, 0.0) : vec4(1.0);
    sunDiffuse = terrainLit ? LitColour(worldPos, worldNormal).rgb - colour.rgb : vec3(0.0);
    shadowPos = vec4(POSITION0, 1.0) * mTexWorldViewProj;
    uv0 = TEXCOORD0;
    uv1 = TEXCOORD1;
    fog = FogFactor(depth);
}
end
fragment fog shadowreceiver terrainshadow
in vec4 colour;
in vec3 sunDiffuse;
in vec4 shadowPos;
in vec2 uv0;
in vec2 uv1;
in float fog;
void main()
{
    vec3 lit = colour.rgb + sunDiffuse * TerrainShadowLit(shadowPos);
    vec3 c = vec3(0.0);
    float a = 0.0;
    if (basePass)
    {
        c = texture(tex0, uv0).rgb * texture(tex1, uv1).rgb * texture(tex7, uv0).a;
        a = 1.0;
    }
    if (firstLayer)
    {
        float m = texture(tex3, uv0).a;
        c = c * (1.0 - m) + texture(tex4, uv1).rgb * m;
        a = a * (1.0 - m) + m;
    }
    if (secondLayer)
    {
        float m = texture(tex5, uv0).a;
        c = c * (1.0 - m) + texture(tex6, uv1).rgb * m;
        a = a * (1.0 - m) + m;
    }
    // Colour without the coverage: blending multiplies it back in.
    if (!basePass)
        c /= max(a, 1e-4);
    oColor = Fogged(vec4(c * lit, a), fog);
}
end
end
end

technique GenShadowMap
pass P0
vertex transform
in vec3 POSITION0;
in vec3 NORMAL0;
void main()
{
    vec3 worldPos, worldNormal;
    float depth;
    TransformVertex(POSITION0, NORMAL0, worldPos, worldNormal, depth);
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
