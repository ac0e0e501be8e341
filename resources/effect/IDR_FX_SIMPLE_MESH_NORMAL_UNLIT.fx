// Meshes drawn without light: the material diffuse times the texture, fogged.
include :IDR_FX_MESH_COMMON

technique Main
pass P0
vertex transform fog
in vec3 POSITION0;
in vec3 NORMAL0;
in vec2 TEXCOORD0;
out vec2 uv;
out float fog;
void main()
{
    vec3 worldPos, worldNormal;
    float depth;
    TransformVertex(POSITION0, NORMAL0, worldPos, worldNormal, depth);
    uv = TEXCOORD0;
    fog = FogFactor(depth);
}
end
fragment fog
in vec2 uv;
in float fog;
void main()
{
    oColor = Fogged(materialDiffuse * texture(tex0, uv), fog);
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
