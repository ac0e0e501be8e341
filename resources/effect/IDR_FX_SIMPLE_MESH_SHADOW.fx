// Shadow-receiving meshes (handle 6): lit per pixel, the sun's diffuse light taken away where
// the sun's shadow map hides the point, fogged.
include :IDR_FX_MESH_COMMON
include :IDR_FX_SHADOW_RECEIVER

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
out float fog;
void main()
{
    float depth;
    TransformVertex(POSITION0, NORMAL0, worldPos, worldNormal, depth);
    uv = TEXCOORD0;
    fog = FogFactor(depth);
    shadowPos = vec4(POSITION0, 1.0) * mTexWorldViewProj;
}
end
fragment lighting fog shadowreceiver
in vec3 worldPos;
in vec3 worldNormal;
in vec2 uv;
in vec4 shadowPos;
in float fog;
void main()
{
    vec4 c = LitColourShadowed(worldPos, worldNormal, ShadowLit(shadowPos));
    oColor = Fogged(c * texture(tex0, uv), fog);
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
