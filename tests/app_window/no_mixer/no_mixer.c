/* Stands in for SDL_mixer on the library path of one test: a library of that name without any of
   its functions, as an installation too old or broken would give. */
int atlastapNotAMixer = 0;
