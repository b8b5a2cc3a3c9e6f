// A country slab: its texture set's map picture tinted by ColorMapMult, the country outlines of
// TextureBord (a grey picture: 255 on an outline, 0 elsewhere) laid over it in ColorBorder, and
// the shared light so that the side walls read darker than the top. Always opaque.
// borderTint 1 draws the outline in a darker shade of the tint instead: on a small island the
// outline covers nearly all of the land, and an answer's colour must still show there.
void fragment() {
    vec3 color = texture(TextureCol, v_uv).rgb * ColorMapMult.rgb;
    if (showBorder) {
        float border = texture(TextureBord, v_uv).r * ColorBorder.a;
        vec3 outline = mix(ColorBorder.rgb, ColorMapMult.rgb * 0.72, borderTint);
        color = mix(color, outline, border);
    }
    fragColor = vec4(color * spatialShade(normalize(v_normal)), 1.0);
}
