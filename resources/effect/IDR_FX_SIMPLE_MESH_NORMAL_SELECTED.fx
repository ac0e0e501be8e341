// Selected meshes: lit, then tinted by the highlight colour the effect manager puts in the
// fog colour (fog on: the selection colour times a pulse of 1.25 to 2.25).
include :IDR_FX_MESH_COMMON

technique Main
pass P0
vertex transform lighting
in vec3 POSITION0;
in vec3 NORMAL0;
in vec2 TEXCOORD0;
out vec4 colour;
out vec2 uv;
void main()
{
    vec3 worldPos, worldNormal;
    float depth;
    TransformVertex(POSITION0, NORMAL0, worldPos, worldNormal, depth);
    colour = LitColour(worldPos, worldNormal);
    uv = TEXCOORD0;
}
end
fragment
in vec4 colour;
in vec2 uv;
void main()
{
    vec4 c = colour * texture(tex0, uv);
    if (fogEnable)
        c.rgb = min(c.rgb * fogColor.rgb, vec3(1.0));
    oColor = c;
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
