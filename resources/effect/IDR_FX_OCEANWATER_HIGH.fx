// The ocean with the terrain heights under each tile as a fourth stream: the water fades to
// clear at the shore.
include :IDR_FX_MESH_COMMON
include :IDR_FX_OCEAN_COMMON

technique Main
pass P0
AlphaBlendEnable = true
SrcBlend = SRCALPHA
DestBlend = INVSRCALPHA
ZWriteEnable = false
ZFunc = LESSEQUAL
Sampler0.AddressU = CLAMP
Sampler0.AddressV = CLAMP
Sampler1.AddressU = WRAP
Sampler1.AddressV = WRAP
vertex fog oceanVertex
in vec2 POSITION0;
in float POSITION1;
in vec2 NORMAL0;
in float POSITION2;
in vec2 NORMAL1;
in float TEXCOORD0;
out float waterDepth;
void main()
{
    OceanVertex(POSITION0, POSITION1, NORMAL0, POSITION2, NORMAL1);
    waterDepth = waterPos.x - TEXCOORD0;
}
end
fragment fog oceanFragment
in float waterDepth;
void main()
{
    oColor = OceanColour(waterDepth);
}
end
end
end
