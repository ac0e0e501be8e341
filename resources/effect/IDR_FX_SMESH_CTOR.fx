// Meshes under construction: lit per vertex; everything above the built height is discarded.
// constructionParams = (the model's lowest y + model height x progress, construction speed, 1,
// 0.1), set by the mesh object each frame: the built part rises from the model's base.
include :IDR_FX_MESH_COMMON

parameter float4 constructionParams : ConstVector0 = 1000 1 1 0.1

technique Main
pass P0
vertex transform lighting fog
in vec3 POSITION0;
in vec3 NORMAL0;
in vec2 TEXCOORD0;
out vec4 colour;
out vec2 uv;
out float fog;
out float height;
void main()
{
    vec3 worldPos, worldNormal;
    float depth;
    TransformVertex(POSITION0, NORMAL0, worldPos, worldNormal, depth);
    colour = LitColour(worldPos, worldNormal);
    uv = TEXCOORD0;
    fog = FogFactor(depth);
    height = POSITION0.y;
}
end
fragment fog
in vec4 colour;
in vec2 uv;
in float fog;
in float height;
void main()
{
    if (height > constructionParams.x)
        discard;
    oColor = Fogged(colour * texture(tex0, uv), fog);
}
end
end
end

technique GenShadowMap
pass P0
vertex
in vec3 POSITION0;
out float height;
void main()
{
    gl_Position = vec4(POSITION0, 1.0) * mWorldViewProj;
    height = POSITION0.y;
}
end
fragment shadowcaster
in float height;
void main()
{
    if (height > constructionParams.x)
        discard;
    oColor = ShadowMapColour(gl_FragCoord.z);
}
end
end
end
