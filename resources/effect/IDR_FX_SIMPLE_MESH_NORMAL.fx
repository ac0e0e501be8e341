// Meshes with normals, lit per pixel (effect levels 21 to 30). Boolean 5 adds the reflection
// texture of stage 1 by reflectFactor, boolean 6 the environment cube of stage 3; booleans 8
// and 9 (shadow receiving, hardware shadow maps) select the shadow branch, which reads the
// shadow map of stage 2 through mTexWorldViewProj.
include :IDR_FX_MESH_COMMON
include :IDR_FX_SHADOW_RECEIVER

// A model pass's texture animation moves its uvs by ConstVector0 (0 for everything else).
parameter float4 uvShift : ConstVector0 = 0 0 0 0
parameter bool reflectionMapping : boolean5 = false
parameter bool environmentMapping : boolean6 = false
parameter float reflectFactor : reflectfactor = 0.5
parameter float4 cameraPos : worldcamerapos
parameter texture tex1
parameter textureCube tex3

technique Main
pass P0
vertex transform fog
in vec3 POSITION0;
in vec3 NORMAL0;
in vec2 TEXCOORD0;
out vec3 worldPos;
out vec3 worldNormal;
out vec2 uv;
out vec4 shadowPos;
out vec4 screenPos;
out float fog;
void main()
{
    float depth;
    TransformVertex(POSITION0, NORMAL0, worldPos, worldNormal, depth);
    uv = TEXCOORD0 + uvShift.xy;
    fog = FogFactor(depth);
    shadowPos = vec4(POSITION0, 1.0) * mTexWorldViewProj;
    screenPos = gl_Position;
}
end
fragment lighting fog shadowreceiver
in vec3 worldPos;
in vec3 worldNormal;
in vec2 uv;
in vec4 shadowPos;
in vec4 screenPos;
in float fog;
void main()
{
    vec4 c = LitColourShadowed(worldPos, worldNormal, ShadowLit(shadowPos)) * texture(tex0, uv);
    if (reflectionMapping)
    {
        vec2 r = screenPos.xy / max(screenPos.w, 1e-4) * vec2(0.5, -0.5) + 0.5;
        c.rgb = mix(c.rgb, texture(tex1, r).rgb, reflectFactor);
    }
    if (environmentMapping)
    {
        vec3 v = normalize(worldPos - cameraPos.xyz);
        c.rgb = mix(c.rgb, texture(tex3, reflect(v, normalize(worldNormal))).rgb, reflectFactor);
    }
    oColor = Fogged(c, fog);
}
end
end
end

technique GenShadowMap
pass P0
vertex
in vec3 POSITION0;
void main()
{
    gl_Position = vec4(POSITION0, 1.0) * mWorldViewProj;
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
