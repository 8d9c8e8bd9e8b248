# Run by the build (cmake -DSOURCES=<list file> -DSTAMP=<file> -P ...): fails
# when a source or header of the project includes a path that steps up with
# "..", which would reach a folder past the arrows whatever its target links;
# touches STAMP when none does.
file(STRINGS ${SOURCES} sources)
set(found "")
foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.[/\">]")
    foreach(line IN LISTS lines)
        string(APPEND found "  ${source}: ${line}\n")
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "An include steps out of its folder through \"..\"; name the layer "
                        "instead (#include \"probe/Scan.h\"):\n${found}")
endif()
file(TOUCH ${STAMP})
