# Each layer's target exports its own folder and no other, so that a source
# sees only the layers its target links and an include against the layering
# fails to build. Sources keep naming the layer: #include "probe/Scan.h".
#
# morelle_include_folder(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>) makes
# build/include/<folder>/, holding one link named <folder> to the source
# folder, and adds it to the target's include path with that scope.
function(morelle_include_folder target scope folder)
    set(exported ${CMAKE_BINARY_DIR}/include/${folder})
    get_filename_component(parent ${exported}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${exported}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${exported})
    add_dependencies(${target} morelle_relative_includes)
endfunction()

# morelle_refuse_relative_includes(<folder>...): the build stops, before it
# compiles anything, when a source or header in one of the folders includes
# a path through "..": such a path leaves the folder, and a quoted include
# is looked for beside its file first, so it would reach any layer whatever
# the target links. Every target that exports a folder waits for the check.
function(morelle_refuse_relative_includes)
    set(patterns "")
    foreach(folder IN LISTS ARGN)
        list(APPEND patterns ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
             ${PROJECT_SOURCE_DIR}/${folder}/*.c)
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(list ${CMAKE_BINARY_DIR}/relative-includes.list)
    set(stamp ${CMAKE_BINARY_DIR}/relative-includes.checked)
    list(JOIN sources "\n" lines)
    file(CONFIGURE OUTPUT ${list} CONTENT "${lines}\n" @ONLY)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSOURCES=${list} -DSTAMP=${stamp}
                -P ${PROJECT_SOURCE_DIR}/cmake/RelativeIncludes.cmake
        DEPENDS ${sources} ${list} ${PROJECT_SOURCE_DIR}/cmake/RelativeIncludes.cmake
        COMMENT "Checking that no include steps out of its folder")
    add_custom_target(morelle_relative_includes DEPENDS ${stamp})
endfunction()
