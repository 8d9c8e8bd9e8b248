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
endfunction()
