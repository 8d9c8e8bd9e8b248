# The compiler warnings every target is built with, the programs, the
# libraries, the tests, the benchmarks and the fuzz targets alike: each links
# morelle_warnings, and morelle_check_warnings() fails the configure step when
# one does not. MORELLE_WERROR turns every warning into an error; it is off
# by default, so that a newer compiler's new warnings do not stop a user's
# build, and on in every build of scripts/test --all.
option(MORELLE_WERROR "Fail the build on any compiler warning" OFF)

add_library(morelle_warnings INTERFACE)
target_compile_options(morelle_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion $<$<BOOL:${MORELLE_WERROR}>:-Werror>)

# morelle_check_warnings(<folder>): every library and program defined in
# <folder> and below links morelle_warnings.
function(morelle_check_warnings folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
            get_target_property(links ${target} LINK_LIBRARIES)
            if(NOT morelle_warnings IN_LIST links)
                message(FATAL_ERROR "${target} (${folder}) does not link morelle_warnings")
            endif()
        endif()
    endforeach()
    get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS folders)
        morelle_check_warnings(${subfolder})
    endforeach()
endfunction()
