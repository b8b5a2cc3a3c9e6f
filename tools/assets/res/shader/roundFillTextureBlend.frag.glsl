// The press ripple: the control's own picture, with the disc of `radius` about `centr` (in the
// control's units, from its top-left corner) filled in Color2 over it. The picture's alpha is
// kept, so the fill follows rounded corners and never spills outside the control.
void fragment() {
    vec4 base = canvasBaseColor();
    float inside = 0.0;
    if (radius > 0.0) {
        float distanceToCentre = length(canvasLocal() - centr);
        // Half a unit of soft edge keeps the growing circle from crawling.
        inside = 1.0 - smoothstep(radius - 0.5, radius + 0.5, distanceToCentre);
    }
    fragColor = vec4(mix(base.rgb, Color2.rgb, inside * Color2.a), base.a);
}
