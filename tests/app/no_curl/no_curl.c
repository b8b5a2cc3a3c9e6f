/* Stands in for libcurl on the library path of one test: a library of that name without any of
   its functions, as an installation too old or broken would give. */
int atlastapNotCurl = 0;
