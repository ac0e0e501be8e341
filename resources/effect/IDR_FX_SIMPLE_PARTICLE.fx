// Particles: the vertex colour times the texture, fogged, blended as the effect manager sets.
parameter float4x4 mWorldViewProj : worldviewprojection
parameter float4x4 mWorldView : worldview
parameter bool fogEnable : fogenable = false
parameter float4 fogParameters : fogparameters = 50 150 0 1
parameter float4 fogColor : fogColor = 1 1 1 1
parameter texture tex0

technique Main
pass P0
vertex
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
    float depth = (p * mWorldView).z;
    fog = fogEnable ? clamp((fogParameters.x + fogParameters.y - depth) /
                                max(fogParameters.y, 1e-4), 0.0, 1.0)
                    : 1.0;
}
end
fragment
in vec4 colour;
in vec2 uv;
in float fog;
void main()
{
    vec4 c = colour * texture(tex0, uv);
    oColor = vec4(mix(fogColor.rgb, c.rgb, fog), c.a);
}
end
end
end
