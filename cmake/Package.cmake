# The Debian package, built by scripts/package with `cpack -G DEB`. Its
# dependencies are the shared libraries that dpkg-shlibdeps finds in the
# installed programs, plus what the window program asks of the desktop at run
# time: the Japanese Gothic font it draws with, the type database by which a
# double-clicked file's type is told, and the opener used where the desktop
# registers no application.
set(MORELLE_MAINTAINER "Morelle developers <morelle-dev@users.noreply.invalid>")

# The package's version carries the Debian release it is built on, as
# Debian's own backports do: 1.00-1~deb12u1 on Debian 12, 1.00-1~deb13u1 on
# Debian 13. Each release's package depends on that release's libraries, and
# the Debian 12 one sorts before the Debian 13 one, so a system upgraded from
# 12 to 13 upgrades the package with it. On a system that names no release
# number (Debian testing, another distribution) the revision is a plain 1.
# MORELLE_DEBIAN_RELEASE overrides the number read from /etc/os-release.
if(NOT DEFINED MORELLE_DEBIAN_RELEASE)
    set(MORELLE_DEBIAN_RELEASE "")
    if(EXISTS /etc/os-release)
        file(STRINGS /etc/os-release os_release REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
        foreach(line IN LISTS os_release)
            string(REGEX REPLACE "^([A-Z_]+)=\"?([^\"]*)\"?$" "\\1;\\2" pair "${line}")
            list(GET pair 0 key)
            list(GET pair 1 value)
            set(os_${key} "${value}")
        endforeach()
        if(os_ID STREQUAL debian AND os_VERSION_ID MATCHES "^[0-9]+$")
            set(MORELLE_DEBIAN_RELEASE ${os_VERSION_ID})
            set(MORELLE_DEB_DISTRIBUTION ${os_VERSION_CODENAME})
        endif()
    endif()
endif()
if(MORELLE_DEBIAN_RELEASE)
    set(MORELLE_DEB_REVISION 1~deb${MORELLE_DEBIAN_RELEASE}u1)
    set(MORELLE_DEB_RELEASE_NAME "Debian ${MORELLE_DEBIAN_RELEASE}")
else()
    set(MORELLE_DEB_REVISION 1)
    set(MORELLE_DEB_RELEASE_NAME "a Debian release without a number")
endif()
if(NOT MORELLE_DEB_DISTRIBUTION)
    set(MORELLE_DEB_DISTRIBUTION unstable)
endif()
set(MORELLE_DEB_VERSION ${PROJECT_VERSION}-${MORELLE_DEB_REVISION})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /etc/os-release)

# The package's own documents: the licence in Debian's machine-readable form
# and the changelog of the package's versions. They belong to the package
# only, in the component "debian" that a plain `cmake --install` leaves out.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" terms_start)
if(terms_start EQUAL -1)
    message(FATAL_ERROR "LICENSE holds no licence terms")
endif()
string(SUBSTRING "${licence}" ${terms_start} -1 terms)
string(STRIP "${terms}" terms)
# A licence text in the copyright file is indented by one space, and an
# empty line is written as " .".
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " MORELLE_LICENSE_TERMS " ${terms}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
configure_file(${MORELLE_DATA_DIR}/debian/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
configure_file(${MORELLE_DATA_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
morelle_gzip(${CMAKE_BINARY_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/morelle
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Morelle developers")
set(CPACK_PACKAGE_CONTACT ${MORELLE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "survey the image files of one folder")
set(CPACK_PACKAGE_DESCRIPTION
    "Morelle lists the .GIF, .BMP, .JPG and .JPEG files of a folder with their
size in bytes, their width and height in pixels and a format detail read from
the header: the bitmap header variant, the GIF signature, or the JPEG
identifier and version. The window lets you pick the folder, sort the table by
any column and open a file with a double click; morelle-scan prints the same
table on standard output. It only reads files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# One package of the programs' files (the component "Unspecified" of every
# install rule that names none) and the package's own documents.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)

# build-package/morelle_1.00-1~deb12u1_amd64.deb and the like.
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MORELLE_DEB_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MORELLE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# A cross build (cmake/DebianCross.cmake) makes the package of the
# architecture it builds for, not of this machine's.
if(CMAKE_CROSSCOMPILING AND MORELLE_DEBIAN_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${MORELLE_DEBIAN_ARCH})
endif()
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, shared-mime-info, xdg-utils")
# In a Wayland session the window runs as a Wayland client with Qt's Wayland
# platform; without it, it runs through the session's X server, where there
# is one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
