// A country slab: its texture set's map picture tinted by ColorMapMult, the country outlines of
// TextureBord (a grey picture: 255 on an outline, 0 elsewhere) laid over it in ColorBorder, and
// the shared light so that the side walls read darker than the top. Always opaque.
void fragment() {
    vec3 color = texture(TextureCol, v_uv).rgb * ColorMapMult.rgb;
    if (showBorder) {
        float border = texture(TextureBord, v_uv).r * ColorBorder.a;
        color = mix(color, ColorBorder.rgb, border);
    }
    fragColor = vec4(color * spatialShade(normalize(v_normal)), 1.0);
}
