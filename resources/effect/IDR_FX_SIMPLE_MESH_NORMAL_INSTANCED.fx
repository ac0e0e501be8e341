// Instanced meshes: each instance's world matrix comes from stream 1 as three rows,
// TEXCOORD1 to TEXCOORD3: the first three columns of its render matrix (row vectors), so
// that world.x = dot(vec4(position, 1), TEXCOORD1) and so on. Lit per vertex and fogged.
include :IDR_FX_MESH_COMMON

technique Main
pass P0
vertex lighting fog
in vec3 POSITION0;
in vec3 NORMAL0;
in vec2 TEXCOORD0;
in vec4 TEXCOORD1;
in vec4 TEXCOORD2;
in vec4 TEXCOORD3;
out vec4 colour;
out vec2 uv;
out float fog;
void main()
{
    vec4 p = vec4(POSITION0, 1.0);
    vec4 n = vec4(NORMAL0, 0.0);
    vec4 worldPos = vec4(dot(p, TEXCOORD1), dot(p, TEXCOORD2), dot(p, TEXCOORD3), 1.0);
    vec3 worldNormal = vec3(dot(n, TEXCOORD1), dot(n, TEXCOORD2), dot(n, TEXCOORD3));
    gl_Position = worldPos * mViewProj;
    colour = LitColour(worldPos.xyz, worldNormal);
    uv = TEXCOORD0;
    fog = FogFactor(gl_Position.w);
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
in vec4 TEXCOORD1;
in vec4 TEXCOORD2;
in vec4 TEXCOORD3;
void main()
{
    vec4 p = vec4(POSITION0, 1.0);
    gl_Position = vec4(dot(p, TEXCOORD1), dot(p, TEXCOORD2), dot(p, TEXCOORD3), 1.0) * mViewProj;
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
