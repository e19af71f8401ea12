# What an installation holds (GNUInstallDirs, relative to the prefix): the program in bin/, the
# game's records in share/deckline/data, the menu entry, the icon and the manual. The program
# itself is installed by app/. The font is not copied: the game asks fontconfig for DejaVu Sans,
# so the package depends on fonts-dejavu-core instead.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${CMAKE_INSTALL_DATADIR}/deckline/data"
        FILES_MATCHING PATTERN "*.json")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/deckline.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/deckline.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The manual carries the version and is compressed, as Debian keeps manuals (-n: no time stamp,
# so that two builds of one version make the same file).
configure_file("${CMAKE_SOURCE_DIR}/packaging/deckline.6" "${CMAKE_BINARY_DIR}/packaging/deckline.6" @ONLY)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/packaging/deckline.6.gz"
                   COMMAND sh -c "gzip -9 -n -c \"$1\" >\"$2\"" sh "${CMAKE_BINARY_DIR}/packaging/deckline.6"
                           "${CMAKE_BINARY_DIR}/packaging/deckline.6.gz"
                   DEPENDS "${CMAKE_BINARY_DIR}/packaging/deckline.6" VERBATIM)
add_custom_target(deckline_manual ALL DEPENDS "${CMAKE_BINARY_DIR}/packaging/deckline.6.gz")
install(FILES "${CMAKE_BINARY_DIR}/packaging/deckline.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

# The Debian package (scripts/package: cpack -G DEB). The libraries the program links come from
# dpkg-shlibdeps; what it opens at run time without linking is declared: the font, and the OpenGL
# library that libepoxy loads.
set(DECKLINE_MAINTAINER "Seed 2c644489 maintainers <maintainers@users.noreply.c-seed-2c644489.example>"
    CACHE STRING "The maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME deckline)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${DECKLINE_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "Deckline")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card-matching puzzle on a moving conveyor")
# Debian shows the long description as written: lines under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "A board of playing cards in lanes rides a conveyor toward a limit line."
       "Tap a card and it jumps into the bar; fill the bar with cards of one value"
       "and they fly away as a match; a bar of mixed cards empties back onto the"
       "board. Freeze, Rewind and Bomb help when the line comes close. The levels"
       "grow from three lanes and three values to six lanes and all thirteen."
       "Drawn in 3D with OpenGL; progress is kept in the player's data folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
