# The Debian package, built by scripts/package with `cpack -G DEB`. Its
# dependencies are the shared libraries that dpkg-shlibdeps finds in the
# installed programs, plus what the window program asks of the desktop at run
# time: the Japanese Gothic font it draws with and the opener behind a double
# click on a row.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Morelle developers")
set(CPACK_PACKAGE_CONTACT "Morelle developers")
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

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Morelle developers")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
