// Meshes with normals, lit per vertex (effect levels 10 to 20).
include :IDR_FX_MESH_COMMON

// A model pass's texture animation moves its uvs by ConstVector0 (0 for everything else).
parameter float4 uvShift : ConstVector0 = 0 0 0 0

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
    vec3 worldPos, worldNormal;
    float depth;
    TransformVertex(POSITION0, NORMAL0, worldPos, worldNormal, depth);
    colour = LitColour(worldPos, worldNormal);
    uv = TEXCOORD0 + uvShift.xy;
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
