// What a shadow receiver reads: the sun's shadow map on stage 2 through mTexWorldViewProj
// (texture matrix times world). Boolean 8 receives; boolean 9 says the map is a depth
// texture compared in the sampler (tex2Shadow), else tex2 holds the casters' colour of
// ShadowMapColour (R32F or packed A8R8G8B8).

parameter bool shadowReceiving : boolean8 = false
parameter bool hardwareShadow : boolean9 = false
parameter float4x4 mTexWorldViewProj : texworldviewproj
parameter float shadowMapSize : shadowmapsize = 1024
parameter texture tex2
parameter textureShadow tex2Shadow

shared shadowreceiver
// The depth a texel of ShadowMapColour holds, for both colour kinds: an R32F texel reads
// green and blue alike (0 or 1), which adds nothing to red.
float ShadowMapDepth(vec3 t)
{
    float green = t.g + (t.b - step(0.5, t.b)) / 255.0;
    return t.r + (green - step(0.5, t.g)) / 255.0;
}
// How much sun reaches a point at shadowPos (its texworldviewproj position): 1 in the open,
// 0 in shadow. Hardware maps average four filtered comparisons half a texel apart; colour maps
// compare the stored depth, less a bias that grows with the depth's slope across the map.
float ShadowLit(vec4 shadowPos)
{
    if (!shadowReceiving || shadowPos.w <= 0.0)
        return 1.0;
    vec3 s = shadowPos.xyz / shadowPos.w;
    s.z = min(s.z, 1.0);
    float texel = 1.0 / max(shadowMapSize, 1.0);
    if (hardwareShadow)
    {
        float h = 0.5 * texel;
        return 0.25 * (texture(tex2Shadow, vec3(s.xy + vec2(-h, -h), s.z)) +
                       texture(tex2Shadow, vec3(s.xy + vec2(h, -h), s.z)) +
                       texture(tex2Shadow, vec3(s.xy + vec2(-h, h), s.z)) +
                       texture(tex2Shadow, vec3(s.xy + vec2(h, h), s.z)));
    }
    vec2 slope = vec2(length(vec2(dFdx(s.z), dFdy(s.z))),
                      length(vec2(length(dFdx(s.xy)), length(dFdy(s.xy)))));
    float bias = min(0.0005 + 2.0 * texel * slope.x / max(slope.y, 1e-6), 0.02);
    return ShadowMapDepth(texture(tex2, s.xy).rgb) + bias >= s.z ? 1.0 : 0.0;
}
end
