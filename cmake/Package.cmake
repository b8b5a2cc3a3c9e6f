# The Debian package of the game: `cpack -G DEB` in the build folder, after a build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME atlastap)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${ATLASTAP_MAINTAINER_NAME}")
set(CPACK_PACKAGE_CONTACT "${ATLASTAP_MAINTAINER_NAME} <${ATLASTAP_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "geography quiz on a tilted 3D map of the world")
set(CPACK_PACKAGE_DESCRIPTION
    "Atlas Tap is a geography quiz around a tilted, movable 3D map of the world's countries.
Pick a continent or the whole world, one of six modes and a difficulty, and answer by
tapping countries on the map or by choosing among offered answers. The best accuracy of
every level is kept, and the interface speaks 21 languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ATLASTAP_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened while the game runs (the window, sound, the network), so dpkg-shlibdeps cannot see them
# in the programs: the first versions with every function the game resolves from them.
# The hyphenation patterns are read from /usr/share/hyphen while the game runs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.18), libsdl2-mixer-2.0-0 (>= 2.6.0), libcurl4 (>= 7.85.0), \
hyphen-cs, hyphen-da, hyphen-de, hyphen-en-us, hyphen-es, hyphen-fr, hyphen-hu, hyphen-id, \
hyphen-it, hyphen-nl, hyphen-no, hyphen-pl, hyphen-pt-pt, hyphen-ru, hyphen-sv, hyphen-uk")
# Links in the game open in the system browser; Mesa draws where no other driver does.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, libgl1-mesa-dri")
include(CPack)
