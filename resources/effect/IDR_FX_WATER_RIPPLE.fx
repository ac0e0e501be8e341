// Water ripples: rings of the ripple texture, faded by the vertex alpha as they grow, lit a
// little brighter than the water and fogged like it.
include :IDR_FX_MESH_COMMON

technique Main
pass P0
vertex fog
in vec3 POSITION0;
in vec4 COLOR0;
in vec2 TEXCOORD0;
out vec4 colour;
out vec2 uv;
out float fog;
void main()
{
    vec4 p = vec4(POSITION0, 1.0);
    gl_Position = p * mWorldViewProj;
    colour = COLOR0;
    uv = TEXCOORD0;
    fog = FogFactor((p * mWorldView).z);
}
end
fragment fog
in vec4 colour;
in vec2 uv;
in float fog;
void main()
{
    vec4 ring = texture(tex0, uv);
    oColor = Fogged(vec4(ring.rgb * colour.rgb, ring.a * colour.a), fog);
}
end
end
end
