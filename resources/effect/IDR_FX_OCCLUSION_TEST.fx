// Occlusion boxes: position only; what they write is dropped by the blend (ZERO, ONE), only
// the pixels that pass the depth test count.
parameter float4x4 mWorldViewProj : worldviewprojection
parameter bool sunLightEnable : sunlightenable = false

technique Main
pass P0
vertex
in vec3 POSITION0;
void main()
{
    gl_Position = vec4(POSITION0, 1.0) * mWorldViewProj;
}
end
fragment
void main()
{
    oColor = vec4(1.0);
}
end
end
end
