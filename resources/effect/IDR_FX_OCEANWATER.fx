// The ocean without the terrain heights: the same water at one depth everywhere.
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
void main()
{
    OceanVertex(POSITION0, POSITION1, NORMAL0, POSITION2, NORMAL1);
}
end
fragment fog oceanFragment
void main()
{
    oColor = OceanColour(4.0);
}
end
end
end
