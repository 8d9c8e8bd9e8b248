# What `cmake --install` puts where: the programs, the help file, the launcher
# with its icons and its software-centre listing, and the manual pages,
# compressed as man expects them in a system folder. Included after every
# subdirectory, so that the window program and the files that only serve it
# are installed only when this build has it.

set(MORELLE_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
# The id that names the desktop file and the listing alike.
set(MORELLE_APP_ID invalid.morelle.Morelle)

# Builds exactly what gets installed, for a package build that skips the tests.
add_custom_target(morelle-installed)
include(${CMAKE_CURRENT_LIST_DIR}/Gzip.cmake)

# install_manual_page(<name>): data/man/<name>, compressed, into man1.
function(install_manual_page name)
    set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
    morelle_gzip(${MORELLE_DATA_DIR}/man/${name} ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

install(TARGETS morelle-scan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install_manual_page(morelle-scan.1)
add_dependencies(morelle-installed morelle-scan)

if(TARGET morelle)
    install(TARGETS morelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install_manual_page(morelle.1)
    # The help viewer looks for the help file in the program's data folder.
    install(FILES ${PROJECT_SOURCE_DIR}/help/Mrlv.html
            DESTINATION ${MORELLE_INSTALL_DATA_DIR}
            RENAME Mrlv.hlp)
    install(FILES ${MORELLE_DATA_DIR}/${MORELLE_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${MORELLE_DATA_DIR}/${MORELLE_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${MORELLE_DATA_DIR}/icons/morelle.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${MORELLE_DATA_DIR}/icons/morelle-48.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
            RENAME morelle.png)
    add_dependencies(morelle-installed morelle)
endif()
