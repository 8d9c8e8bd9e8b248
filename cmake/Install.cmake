# What `cmake --install` puts where: the programs, the help file, the launcher
# with its icons and the manual pages. Included after every subdirectory, so
# that the window program and the files that only serve it are installed only
# when this build has it.
include(GNUInstallDirs)

set(MORELLE_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

# Builds exactly what gets installed, for a package build that skips the tests.
add_custom_target(morelle-installed)

install(TARGETS morelle-scan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MORELLE_DATA_DIR}/man/morelle-scan.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
add_dependencies(morelle-installed morelle-scan)

if(TARGET morelle)
    install(TARGETS morelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${MORELLE_DATA_DIR}/man/morelle.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    # The help viewer looks for the help file in the program's data folder.
    install(FILES ${PROJECT_SOURCE_DIR}/help/Mrlv.html
            DESTINATION ${MORELLE_INSTALL_DATA_DIR}
            RENAME Mrlv.hlp)
    install(FILES ${MORELLE_DATA_DIR}/morelle.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${MORELLE_DATA_DIR}/icons/morelle.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    install(FILES ${MORELLE_DATA_DIR}/icons/morelle-48.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
            RENAME morelle.png)
    add_dependencies(morelle-installed morelle)
endif()
