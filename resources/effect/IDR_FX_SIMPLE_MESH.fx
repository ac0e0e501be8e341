// Meshes without normals: the material diffuse times the texture, fogged.
include :IDR_FX_MESH_COMMON

technique Main
pass P0
vertex fog
in vec3 POSITION0;
in vec2 TEXCOORD0;
out vec2 uv;
out float fog;
void main()
{
    vec4 p = vec4(POSITION0, 1.0);
    gl_Position = p * mWorldViewProj;
    uv = TEXCOORD0;
    fog = FogFactor((p * mWorldView).z);
}
end
fragment fog
in vec2 uv;
in float fog;
void main()
{
    oColor = Fogged(vec4(materialDiffuse.rgb + materialEmissive.rgb, materialDiffuse.a) *
                        texture(tex0, uv), fog);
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
