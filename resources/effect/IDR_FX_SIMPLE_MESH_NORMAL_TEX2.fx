// Meshes with two texture sets: the first texture times the second (coordinates 1), lit per
// vertex and fogged.
include :IDR_FX_MESH_COMMON

parameter texture tex1

technique Main
pass P0
vertex transform lighting fog
in vec3 POSITION0;
in vec3 NORMAL0;
in vec2 TEXCOORD0;
in vec2 TEXCOORD1;
out vec4 colour;
out vec2 uv0;
out vec2 uv1;
out float fog;
void main()
{
    vec3 worldPos, worldNormal;
    float depth;
    TransformVertex(POSITION0, NORMAL0, worldPos, worldNormal, depth);
    colour = LitColour(worldPos, worldNormal);
    uv0 = TEXCOORD0;
    uv1 = TEXCOORD1;
    fog = FogFactor(depth);
}
end
fragment fog
in vec4 colour;
in vec2 uv0;
in vec2 uv1;
in float fog;
void main()
{
    oColor = Fogged(colour * texture(tex0, uv0) * texture(tex1, uv1), fog);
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
