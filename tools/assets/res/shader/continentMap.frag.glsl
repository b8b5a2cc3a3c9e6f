// A country slab: its texture set's map picture (TextureCol's colour) tinted by ColorMapMult,
// the country outlines (TextureCol's alpha: 1 on an outline, 0 elsewhere) laid over it in
// ColorBorder, and the shared light so that the side walls read darker than the top. Always
// opaque. One texture read brings both: on a software driver a second read cost about 0.2 to
// 0.5 ms of a 2.5 to 3 ms frame at the lowest height. borderTint 1 draws the outline in a darker
// shade of the tint instead: on a small island the outline covers nearly all of the land, and
// an answer's colour must still show there.
void fragment() {
    vec4 texel = texture(TextureCol, v_uv);
    vec3 color = texel.rgb * ColorMapMult.rgb;
    if (showBorder) {
        float border = texel.a * ColorBorder.a;
        vec3 outline = mix(ColorBorder.rgb, ColorMapMult.rgb * 0.72, borderTint);
        color = mix(color, outline, border);
    }
    fragColor = vec4(color * spatialShade(normalize(v_normal)), 1.0);
}
