# A toolchain file for a build for another Debian architecture, the one that
# the environment's DEB_HOST_ARCH names (arm64, s390x): Debian's cross
# compilers for it (crossbuild-essential-<arch>), its libraries installed
# beside this machine's own (multiarch), and Qt's build tools (moc, uic, rcc)
# from this machine's own Qt. scripts/test-arch hands it to every configure
# step through the CMAKE_TOOLCHAIN_FILE environment variable, so that
# scripts/package and scripts/check-install build for that architecture
# unchanged; with DEB_HOST_ARCH set, dpkg-buildflags gives that
# architecture's flags and the package is made for it.
set(MORELLE_DEBIAN_ARCH $ENV{DEB_HOST_ARCH})
if(NOT MORELLE_DEBIAN_ARCH)
    message(FATAL_ERROR "DebianCross.cmake: DEB_HOST_ARCH names no Debian architecture to build for")
endif()

# dpkg-architecture's answer for the target (-a) or for this machine.
function(morelle_debian_architecture variable name)
    execute_process(COMMAND dpkg-architecture ${ARGN} -q ${name}
                    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} ${value} PARENT_SCOPE)
endfunction()
morelle_debian_architecture(gnu_type DEB_HOST_GNU_TYPE -a${MORELLE_DEBIAN_ARCH})
morelle_debian_architecture(gnu_cpu DEB_HOST_GNU_CPU -a${MORELLE_DEBIAN_ARCH})
morelle_debian_architecture(build_multiarch DEB_BUILD_MULTIARCH)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${gnu_cpu})
set(CMAKE_C_COMPILER ${gnu_type}-gcc)
set(CMAKE_CXX_COMPILER ${gnu_type}-g++)
set(PKG_CONFIG_EXECUTABLE ${gnu_type}-pkg-config CACHE FILEPATH "pkg-config for ${MORELLE_DEBIAN_ARCH}")
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)
