# The browser build (emcmake cmake -DATLASTAP_WEB_DEPS=<prefix>): the libraries of the desktop
# build, compiled from Debian's sources by cmake/web/build-deps.sh into one prefix, under the
# target names the desktop's find_package and pkg-config calls give them. The header-only ones
# (glm, nlohmann json, stb) are Debian's own headers. SDL, SDL_mixer, epoxy and curl have no part
# here: the browser's own canvas, WebGL 2, WebAudio and fetch take their places (the web/ folders).
set(ATLASTAP_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH
    "Prefix of the libraries built for the browser")
if(NOT EXISTS "${ATLASTAP_WEB_DEPS}/lib/libcrypto.a")
  message(FATAL_ERROR "No libraries for the browser in ${ATLASTAP_WEB_DEPS}: "
                      "run cmake/web/build-deps.sh (scripts/web does)")
endif()
set(ATLASTAP_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(ATLASTAP_WINDOW_TESTS OFF CACHE BOOL "" FORCE)
set(ATLASTAP_PACKAGE OFF CACHE BOOL "" FORCE)

# web_library(TARGET [LIB]): an imported target of the prefix; LIB names its archive.
function(web_library target)
  set(lib ${ARGN})
  if(lib)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
      IMPORTED_LOCATION "${ATLASTAP_WEB_DEPS}/lib/lib${lib}.a")
  else()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
  endif()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ATLASTAP_WEB_DEPS}/include")
endfunction()

web_library(nlohmann_json::nlohmann_json)
web_library(glm::glm)
web_library(tinyobjloader::tinyobjloader tinyobjloader)
web_library(meshoptimizer::meshoptimizer meshoptimizer)
web_library(OpenSSL::Crypto crypto)
web_library(PkgConfig::UTF8PROC utf8proc)
set_property(TARGET PkgConfig::UTF8PROC PROPERTY INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
web_library(PkgConfig::ZLIB z)
web_library(PkgConfig::SPNG spng)
set_property(TARGET PkgConfig::SPNG PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::ZLIB)
web_library(PkgConfig::WEBP webp)
web_library(PkgConfig::ZSTD zstd)
web_library(PkgConfig::HARFBUZZ harfbuzz)
set_property(TARGET PkgConfig::HARFBUZZ APPEND PROPERTY
             INTERFACE_INCLUDE_DIRECTORIES "${ATLASTAP_WEB_DEPS}/include/harfbuzz")
web_library(Freetype::Freetype freetype)
set_property(TARGET Freetype::Freetype APPEND PROPERTY
             INTERFACE_INCLUDE_DIRECTORIES "${ATLASTAP_WEB_DEPS}/include/freetype2")
set(STB_INCLUDE_DIR "${ATLASTAP_WEB_DEPS}/include/stb")
web_library(GTest::gtest gtest)
web_library(GTest::gtest_main gtest_main)
set_property(TARGET GTest::gtest_main PROPERTY INTERFACE_LINK_LIBRARIES GTest::gtest)

# C++ exceptions carry the game's resource and data errors; WebGL 2 is the browser's ES 3.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
