# The dictionary files 3dico.dmp to 8dico.dmp (the lengths of
# game/GameNumbers.h), built from Debian's French word
# list (package wfrench) with the base forms of the hunspell French
# dictionary (package hunspell-fr-classical) listed first.
set(LEXIDOR_WORD_LIST /usr/share/dict/french CACHE FILEPATH
    "French word list (UTF-8, one word per line) the dictionaries are built from")
set(LEXIDOR_STEM_DICTIONARY /usr/share/hunspell/fr_FR.dic CACHE FILEPATH
    "hunspell French dictionary whose stems are listed first in the dictionaries")

foreach(input LEXIDOR_WORD_LIST LEXIDOR_STEM_DICTIONARY)
  if(NOT EXISTS "${${input}}")
    message(FATAL_ERROR
      "The game's dictionaries are built from ${${input}}, which is missing. "
      "Install the Debian packages wfrench and hunspell-fr-classical, "
      "or set ${input} to another file.")
  endif()
endforeach()

add_executable(dicobuild ${CMAKE_CURRENT_LIST_DIR}/dicobuild.cpp ${CMAKE_CURRENT_LIST_DIR}/WordFolding.cpp)
target_link_libraries(dicobuild PRIVATE Qt6::Core)
target_include_directories(dicobuild PRIVATE ${PROJECT_SOURCE_DIR})
# A build tool: it stays in the build tree, out of the program's folder.
set_target_properties(dicobuild PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(LEXIDOR_DICTIONARIES)
foreach(n RANGE ${LEXIDOR_ShortestWord} ${LEXIDOR_Tiles})
  list(APPEND LEXIDOR_DICTIONARIES ${LEXIDOR_PROGRAM_DIR}/${n}dico.dmp)
endforeach()
add_custom_command(
  OUTPUT ${LEXIDOR_DICTIONARIES}
  COMMAND dicobuild --words ${LEXIDOR_WORD_LIST} --stems ${LEXIDOR_STEM_DICTIONARY}
          --out ${LEXIDOR_PROGRAM_DIR}
  DEPENDS dicobuild ${LEXIDOR_NUMBERS_HEADER} ${LEXIDOR_WORD_LIST} ${LEXIDOR_STEM_DICTIONARY}
  COMMENT "Building the dictionaries ${LEXIDOR_ShortestWord}dico.dmp to ${LEXIDOR_Tiles}dico.dmp"
  VERBATIM)
add_custom_target(lexidor_dictionaries DEPENDS ${LEXIDOR_DICTIONARIES})
add_dependencies(lexidor_data lexidor_dictionaries)

# The builder's test runs the built tool: it learns its path once the tests'
# targets exist, at the end of the top-level directory.
function(lexidor_wire_dicobuild_test)
  if(TARGET dicobuild_test)
    target_compile_definitions(dicobuild_test PRIVATE LEXIDOR_DICOBUILD="$<TARGET_FILE:dicobuild>")
    add_dependencies(dicobuild_test dicobuild)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lexidor_wire_dicobuild_test)
