// The full-screen glow, drawn through half-size targets: pass 0 copies the frame, pass 1 blurs
// it across, pass 2 blurs down (the source on stage 1) and pass 3 adds the glow
// over the back buffer, tinted by ConstVector1's colour and weighted by its alpha.
// ConstVector0 holds the texel size (1 / width, 1 / height), ConstVector1 the tint and weight.
// The quads come in clip space.
parameter float4 ConstVector0 = 0.002 0.002 0 0
parameter float4 ConstVector1 = 0.91 0.91 0.91 0.5
parameter texture tex0
parameter texture tex1

shared blur
// Nine taps two texels apart weighted by a Gaussian of four texels, so a half-size target
// spreads the glow some sixteen pixels of the frame.
vec4 Blur(sampler2D source, vec2 uv, vec2 step)
{
    const float weights[5] = float[5](1.0, 0.8825, 0.6065, 0.3247, 0.1353);
    vec4 sum = texture(source, uv) * weights[0];
    for (int i = 1; i < 5; ++i)
        sum += (texture(source, uv - 2.0 * float(i) * step) +
                texture(source, uv + 2.0 * float(i) * step)) * weights[i];
    return sum / 4.898;
}
end

technique Main
pass Copy
CullMode = NONE
ZEnable = FALSE
ZWriteEnable = FALSE
AlphaBlendEnable = FALSE
Sampler0.AddressU = CLAMP
Sampler0.AddressV = CLAMP
Sampler0.MinFilter = LINEAR
Sampler0.MagFilter = LINEAR
Sampler1.AddressU = CLAMP
Sampler1.AddressV = CLAMP
Sampler1.MinFilter = LINEAR
Sampler1.MagFilter = LINEAR
vertex
in vec3 POSITION0;
in vec2 TEXCOORD0;
out vec2 uv;
void main()
{
    gl_Position = vec4(POSITION0, 1.0);
    uv = TEXCOORD0;
}
end
fragment
in vec2 uv;
void main()
{
    oColor = texture(tex0, uv);
}
end
end
pass Across
CullMode = NONE
ZEnable = FALSE
ZWriteEnable = FALSE
AlphaBlendEnable = FALSE
Sampler0.AddressU = CLAMP
Sampler0.AddressV = CLAMP
Sampler0.MinFilter = LINEAR
Sampler0.MagFilter = LINEAR
Sampler1.AddressU = CLAMP
Sampler1.AddressV = CLAMP
Sampler1.MinFilter = LINEAR
Sampler1.MagFilter = LINEAR
vertex
in vec3 POSITION0;
in vec2 TEXCOORD0;
out vec2 uv;
void main()
{
    gl_Position = vec4(POSITION0, 1.0);
    uv = TEXCOORD0;
}
end
fragment blur
in vec2 uv;
void main()
{
    oColor = Blur(tex0, uv, vec2(ConstVector0.x, 0.0));
}
end
end
pass Down
CullMode = NONE
ZEnable = FALSE
ZWriteEnable = FALSE
AlphaBlendEnable = FALSE
Sampler0.AddressU = CLAMP
Sampler0.AddressV = CLAMP
Sampler0.MinFilter = LINEAR
Sampler0.MagFilter = LINEAR
Sampler1.AddressU = CLAMP
Sampler1.AddressV = CLAMP
Sampler1.MinFilter = LINEAR
Sampler1.MagFilter = LINEAR
vertex
in vec3 POSITION0;
in vec2 TEXCOORD0;
out vec2 uv;
void main()
{
    gl_Position = vec4(POSITION0, 1.0);
    uv = TEXCOORD0;
}
end
fragment blur
in vec2 uv;
void main()
{
    oColor = Blur(tex1, uv, vec2(0.0, ConstVector0.y));
}
end
end
pass Add
CullMode = NONE
ZEnable = FALSE
ZWriteEnable = FALSE
AlphaBlendEnable = TRUE
SrcBlend = SRCALPHA
DestBlend = ONE
Sampler0.AddressU = CLAMP
Sampler0.AddressV = CLAMP
Sampler0.MinFilter = LINEAR
Sampler0.MagFilter = LINEAR
Sampler1.AddressU = CLAMP
Sampler1.AddressV = CLAMP
Sampler1.MinFilter = LINEAR
Sampler1.MagFilter = LINEAR
vertex
in vec3 POSITION0;
in vec2 TEXCOORD0;
out vec2 uv;
void main()
{
    gl_Position = vec4(POSITION0, 1.0);
    uv = TEXCOORD0;
}
end
fragment
in vec2 uv;
void main()
{
    oColor = vec4(texture(tex0, uv).rgb * ConstVector1.rgb, ConstVector1.a);
}
end
end
end
