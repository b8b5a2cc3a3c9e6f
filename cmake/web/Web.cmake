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
web_library(hyphen hyphen)
set(STB_INCLUDE_DIR "${ATLASTAP_WEB_DEPS}/include/stb")
web_library(GTest::gtest gtest)
web_library(GTest::gtest_main gtest_main)
set_property(TARGET GTest::gtest_main PROPERTY INTERFACE_LINK_LIBRARIES GTest::gtest)

# C++ exceptions carry the game's resource and data errors; WebGL 2 is the browser's ES 3.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The hyphenation patterns: the page's file system carries, at the folder the game reads them
# from on the desktop, the file of Debian's hyphen-* packages the game would pick there for each
# of its languages (scripts/deps installs them), as it is, once under the plain name
# hyph_<language>.dic (the packages' region names are links to the same files). Their Debian
# copyright files go beside the site (licences/).
set(ATLASTAP_HYPHEN_FOLDER /usr/share/hyphen)
set(ATLASTAP_WEB_HYPHEN_DIR "${CMAKE_BINARY_DIR}/hyphen")
set(ATLASTAP_WEB_LICENCE_DIR "${CMAKE_BINARY_DIR}/licences")
file(REMOVE_RECURSE "${ATLASTAP_WEB_HYPHEN_DIR}" "${ATLASTAP_WEB_LICENCE_DIR}")
file(GLOB catalogues CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/translations/*.po")
foreach(catalogue ${catalogues})
  get_filename_component(code "${catalogue}" NAME_WE)
  set(dir "${ATLASTAP_HYPHEN_FOLDER}")
  set(file "")
  if(EXISTS "${dir}/hyph_${code}.dic")
    set(file "${dir}/hyph_${code}.dic")
  else()
    # As the game chooses: the first of the language's region files by name (hyph_pt_PT).
    file(GLOB regions "${dir}/hyph_${code}_*.dic")
    list(FILTER regions EXCLUDE REGEX "/hyph_${code}_[^/]*_[^/]*$")
    list(SORT regions)
    list(LENGTH regions n)
    if(n GREATER 0)
      list(GET regions 0 file)
    endif()
  endif()
  if(NOT file)
    continue()  # No patterns in Debian (Finnish, Turkish) or none needed (Chinese, Japanese, Korean).
  endif()
  file(REAL_PATH "${file}" real)
  configure_file("${real}" "${ATLASTAP_WEB_HYPHEN_DIR}/hyph_${code}.dic" COPYONLY)
  execute_process(COMMAND dpkg-query -S "${real}" OUTPUT_VARIABLE owner
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  string(REGEX REPLACE ":.*" "" package "${owner}")
  if(failed OR NOT EXISTS "/usr/share/doc/${package}/copyright")
    message(FATAL_ERROR "No Debian package with a copyright file owns ${real}")
  endif()
  configure_file("/usr/share/doc/${package}/copyright"
                 "${ATLASTAP_WEB_LICENCE_DIR}/${package}.copyright" COPYONLY)
endforeach()
