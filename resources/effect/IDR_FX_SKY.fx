// The sky mesh: its texture times the sky colour (ConstVector0), a tint of the sun's light
// scattered towards the eye, and a fog band over the mesh's height: fogParameters (start,
// range, 1, 0.1) in the mesh's own units, fully fogged below start, clear above start + range.
// The mesh is drawn round the eye, so its object-space position is the view direction.
include :IDR_FX_MESH_COMMON

parameter float4 skyColor : ConstVector0 = 1 1 1 1
// Rows: Rayleigh, Mie, angular Rayleigh, angular Mie, their sum, log2(e) x sum, 1 / sum,
// (1 - g^2, 1 + g, 2g, 1), (1, log2(e), 0.5, 0), (0.27, 1.33, 2, 0), colour multiplier.
parameter struct atmosphere[11] : AtmosphericLightingParams

technique Main
pass P0
vertex
in vec3 POSITION0;
in vec3 NORMAL0;
in vec2 TEXCOORD0;
out vec2 uv;
out vec3 direction;
out float height;
void main()
{
    vec4 p = vec4(POSITION0, 1.0);
    gl_Position = p * mWorldViewProj;
    uv = TEXCOORD0;
    direction = (vec4(POSITION0, 0.0) * mWorld).xyz;
    height = POSITION0.y;
}
end
fragment
in vec2 uv;
in vec3 direction;
in float height;
void main()
{
    vec4 c = skyColor * texture(tex0, uv);
    // Scattering: Rayleigh and Henyey-Greenstein Mie phases of the angle to the sun, weighted
    // by the angular coefficients over their sum. Zero while no block is given.
    float cosine = dot(normalize(direction + vec3(0.0, 1e-6, 0.0)), normalize(sunVector.xyz));
    float rayleigh = 0.75 * (1.0 + cosine * cosine);
    float mieBase = max(2.0 - atmosphere[7].x - atmosphere[7].z * cosine, 1e-4);
    float mie = atmosphere[7].x / (mieBase * sqrt(mieBase));
    vec3 scatter = (atmosphere[2].rgb * rayleigh + atmosphere[3].rgb * mie) * atmosphere[6].rgb;
    c.rgb = min(c.rgb + scatter * sunColor.rgb + atmosphere[10].rgb * sunColor.rgb, vec3(1.0));
    if (fogEnable)
    {
        float clear = clamp((height - fogParameters.x) / max(fogParameters.y, 1e-4), 0.0, 1.0);
        c.rgb = mix(fogColor.rgb, c.rgb, clear);
    }
    oColor = c;
}
end
end
end
