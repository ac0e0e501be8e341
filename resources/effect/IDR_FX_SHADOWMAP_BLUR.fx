// Softens the shadow map for the terrain in two passes of a five-tap binomial filter: pass 0
// across (into blur target A), pass 1 down (into blur target B). ConstVector0 holds the texel
// size (1 / width, 1 / height). The quad comes in clip space.
parameter float4 ConstVector0 : ConstVector0 = 0.0009765625 0.0009765625 0 0
parameter texture tex0

shared blur
vec4 Blur(vec2 uv, vec2 step)
{
    return (texture(tex0, uv - 2.0 * step) + 4.0 * texture(tex0, uv - step) +
            6.0 * texture(tex0, uv) + 4.0 * texture(tex0, uv + step) +
            texture(tex0, uv + 2.0 * step)) / 16.0;
}
end

technique Main
pass Across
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
    oColor = Blur(uv, vec2(ConstVector0.x, 0.0));
}
end
end
pass Down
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
    oColor = Blur(uv, vec2(0.0, ConstVector0.y));
}
end
end
end
