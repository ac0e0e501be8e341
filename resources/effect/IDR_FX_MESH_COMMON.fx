// What the mesh family shares: its parameters, and the lighting and fog code of its programs.
// Lighting follows the fixed function: emissive + material ambient x ambient light + material
// diffuse x (sun x N.L + each local point light x N.L x attenuation). With the sun switched
// off (the scene's lighting off) a mesh shows its material diffuse unlit.

parameter float4x4 mWorld : world
parameter float4x4 mWorldView : worldview
parameter float4x4 mWorldViewProj : worldviewprojection
parameter float4x4 mViewProj : viewprojection
parameter float4 materialAmbient : materialambient = 1 1 1 1
parameter float4 materialDiffuse : materialdiffuse = 1 1 1 1
parameter float4 materialEmissive : materialemissive = 0 0 0 0
parameter float4 materialSpecular : materialspecular = 0 0 0 0
parameter float4 sunVector : sunvector = 0 1 0 1
parameter float4 sunColor : suncolor = 1 1 1 1
parameter float4 ambientLight : ambientlight = 0.3 0.3 0.3 1
parameter bool sunLightEnable : sunlightenable = true
parameter int localLightNum : locallightnum = 0
parameter float4 lightPositions[4] : LightPositions
parameter float4 lightColors[4] : LightColors
parameter float4 lightParams[4] : LightParams
parameter bool fogEnable : fogenable = false
parameter float4 fogParameters : fogparameters = 50 150 0 1
parameter float4 fogColor : fogColor = 1 1 1 1
parameter bool alphaTesting : alphatesting = false
parameter bool alphaBlending : alphablending = false
parameter texture tex0

shared lighting
// The lit colour of a point: rgb lit, a the material's alpha. sunLit scales the sun's diffuse
// term: 1 in the open, 0 in the sun's shadow.
vec4 LitColourShadowed(vec3 worldPos, vec3 worldNormal, float sunLit)
{
    vec3 c = materialEmissive.rgb;
    if (!sunLightEnable)
        return vec4(c + materialDiffuse.rgb, materialDiffuse.a);
    vec3 n = normalize(worldNormal);
    vec3 toSun = normalize(sunVector.xyz);
    c += materialAmbient.rgb * ambientLight.rgb;
    c += materialDiffuse.rgb * sunColor.rgb * max(dot(n, toSun), 0.0) * sunLit;
    for (int i = 0; i < 4; ++i)
    {
        if (i >= localLightNum)
            break;
        vec3 d = lightPositions[i].xyz - worldPos;
        float dist = length(d);
        if (dist > lightPositions[i].w)
            continue;
        float att = lightParams[i].x + lightParams[i].y * dist + lightParams[i].z * dist * dist;
        float lambert = max(dot(n, d / max(dist, 1e-4)), 0.0);
        c += materialDiffuse.rgb * lightColors[i].rgb * lambert / max(att, 1e-4);
    }
    return vec4(min(c, vec3(1.0)), materialDiffuse.a);
}
vec4 LitColour(vec3 worldPos, vec3 worldNormal)
{
    return LitColourShadowed(worldPos, worldNormal, 1.0);
}
end

shared shadowcaster
// The colour every GenShadowMap technique writes, one value for the three kinds of map. d is
// the fragment's light-space depth (gl_FragCoord.z, the receivers' texworldviewproj z / w):
// red d, green fract(d x 255), blue fract(d x 65025), alpha 1.
// - An R32F map keeps red: d itself.
// - The A8R8G8B8 fallback rounds each channel to 8 bits; ShadowMapDepth gets d back from the
//   three to within 1/130050 (green tells how red was rounded, blue the same of green).
// - In hardware mode d goes to the depth texture and the colour target holds this same
//   value: blurred for the terrain, its red is the depth averaged over the blur's 5 x 5 texels
//   (in steps of 1/255), which the terrain compares with its own depth after the blur.
vec4 ShadowMapColour(float d)
{
    d = clamp(d, 0.0, 1.0);
    return vec4(d, fract(d * 255.0), fract(d * 65025.0), 1.0);
}
end

shared fog
// Linear fog over the view depth; fogParameters = (start, end - start, density, 1).
float FogFactor(float viewDepth)
{
    if (!fogEnable)
        return 1.0;
    return clamp((fogParameters.x + fogParameters.y - viewDepth) / max(fogParameters.y, 1e-4),
                 0.0, 1.0);
}
vec4 Fogged(vec4 c, float factor)
{
    return vec4(mix(fogColor.rgb, c.rgb, factor), c.a);
}
end

shared transform
// Object to world, view depth and the device's clip space of a vertex (row vectors).
void TransformVertex(vec3 position, vec3 normal, out vec3 worldPos, out vec3 worldNormal,
                     out float viewDepth)
{
    vec4 p = vec4(position, 1.0);
    worldPos = (p * mWorld).xyz;
    worldNormal = (vec4(normal, 0.0) * mWorld).xyz;
    viewDepth = (p * mWorldView).z;
    gl_Position = p * mWorldViewProj;
}
end
