# Run by cpack on the staged installation before it makes the package: the
# program moves to usr/games and its data to usr/share/games/lexidor, where
# the program also looks for it.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
file(MAKE_DIRECTORY "${usr}/games" "${usr}/share/games")
file(RENAME "${usr}/${LEXIDOR_CPACK_BINDIR}/lexidor" "${usr}/games/lexidor")
file(GLOB left "${usr}/${LEXIDOR_CPACK_BINDIR}/*")
if(NOT left)
  file(REMOVE_RECURSE "${usr}/${LEXIDOR_CPACK_BINDIR}")
endif()
file(RENAME "${usr}/${LEXIDOR_CPACK_DATADIR}" "${usr}/share/games/lexidor")
