# Run by cpack on the staged installation before it makes the package: the
# program moves to usr/games, its data to usr/share/games/lexidor and its
# sound module to the architecture's library folder, where the program also
# looks for them (a module right under usr/lib would have cpack call ldconfig).
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
file(MAKE_DIRECTORY "${usr}/games" "${usr}/share/games")
file(RENAME "${usr}/${LEXIDOR_CPACK_BINDIR}/lexidor" "${usr}/games/lexidor")
file(GLOB left "${usr}/${LEXIDOR_CPACK_BINDIR}/*")
if(NOT left)
  file(REMOVE_RECURSE "${usr}/${LEXIDOR_CPACK_BINDIR}")
endif()
file(RENAME "${usr}/${LEXIDOR_CPACK_DATADIR}" "${usr}/share/games/lexidor")
file(MAKE_DIRECTORY "${usr}/lib/${LEXIDOR_CPACK_MULTIARCH}")
file(RENAME "${usr}/${LEXIDOR_CPACK_MODULEDIR}" "${usr}/lib/${LEXIDOR_CPACK_MULTIARCH}/lexidor")
file(GLOB left "${usr}/${LEXIDOR_CPACK_LIBDIR}/*")
if(NOT left AND NOT LEXIDOR_CPACK_LIBDIR STREQUAL "lib/${LEXIDOR_CPACK_MULTIARCH}")
  file(REMOVE_RECURSE "${usr}/${LEXIDOR_CPACK_LIBDIR}")
endif()
