// Special-effect meshes: lit per vertex, blended at half alpha over what is behind them, both
// faces drawn and no depth writes.
include :IDR_FX_MESH_COMMON

technique Main
pass P0
CullMode = NONE
AlphaBlendEnable = TRUE
SrcBlend = SRCALPHA
DestBlend = INVSRCALPHA
ZWriteEnable = FALSE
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
    uv = TEXCOORD0;
    fog = FogFactor(depth);
}
end
fragment fog
in vec4 colour;
in vec2 uv;
in float fog;
void main()
{
    vec4 c = Fogged(colour * texture(tex0, uv), fog);
    oColor = vec4(c.rgb, c.a * 0.5);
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
