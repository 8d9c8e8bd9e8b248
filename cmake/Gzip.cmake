# morelle_gzip(<source> <output>): builds <output>, <source> compressed with
# `gzip -9n` (best compression, no file name and no time stamp inside, so one
# source always gives the same bytes), in every build and in the package
# build's morelle-installed.
find_program(MORELLE_GZIP gzip REQUIRED)

function(morelle_gzip source output)
    get_filename_component(folder ${output} DIRECTORY)
    get_filename_component(name ${output} NAME)
    string(REGEX REPLACE "\\.gz$" "" plain ${output})
    if(plain STREQUAL output)
        message(FATAL_ERROR "morelle_gzip: ${output} does not end in .gz")
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
        COMMAND ${MORELLE_GZIP} -9nf ${plain}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
    add_custom_target(gzip-${name} ALL DEPENDS ${output})
    add_dependencies(morelle-installed gzip-${name})
endfunction()
