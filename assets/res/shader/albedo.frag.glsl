// One flat colour with no light at all: the plate under the map must show exactly the
// background colour the style gives it.
void fragment() {
    fragColor = vec4(albedo.rgb, 1.0);
}
