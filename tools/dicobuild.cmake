# The dictionary files 3dico.dmp to 8dico.dmp (the lengths of
# game/GameNumbers.h), built from six French lexicons
# that Debian's packages install, cross-checked and ordered by a frequency
# list of contemporary French that the project carries
# (resources/vocabulary/frequency-fr.txt). tools/lexicons.py turns each
# package's files into a plain list, dicobuild makes the six files from them.
# wfrench carries ifrench's and verbiste's lists whole, so its word counts as
# a second one only where neither of them lists it.
set(LEXIDOR_GRAMMALECTE_DIR /usr/lib/python3/dist-packages CACHE PATH
    "folder holding Grammalecte's Python package (python3-grammalecte)")
set(LEXIDOR_ISPELL_WORDS /usr/share/ispell/french.mwl.gz CACHE FILEPATH
    "Hydro-Québec's French dictionary for ispell, its word list (ifrench)")
set(LEXIDOR_ISPELL_HASH /usr/lib/ispell/french.hash CACHE FILEPATH
    "Hydro-Québec's French dictionary for ispell, its hash (ifrench)")
set(LEXIDOR_VERBISTE_DIR /usr/share/verbiste-0.1 CACHE PATH
    "verbiste's French verbs and conjugation tables (verbiste)")
set(LEXIDOR_APERTIUM_ANALYSER /usr/share/apertium/apertium-fra-cat/fra-cat.automorf.bin CACHE FILEPATH
    "Apertium's French analyser (apertium-fra-cat), listed with lt-paradigm (lttoolbox-dev)")
set(LEXIDOR_ENGLISH_WORDS /usr/share/dict/american-english CACHE FILEPATH
    "English words, which a familiar word one lexicon attests must not be (wamerican)")
set(LEXIDOR_FREEDICT_INDEX /usr/share/dictd/freedict-fra-eng.index CACHE FILEPATH
    "the index of FreeDict's French-English dictionary (dict-freedict-fra-eng)")
set(LEXIDOR_FREEDICT_BODY /usr/share/dictd/freedict-fra-eng.dict.dz CACHE FILEPATH
    "FreeDict's French-English dictionary, whose entries give the head words (dict-freedict-fra-eng)")
set(LEXIDOR_WORD_LIST /usr/share/dict/french CACHE FILEPATH
    "Debian's French word list (wfrench)")

set(LEXIDOR_GRAMMALECTE_DICT
    ${LEXIDOR_GRAMMALECTE_DIR}/grammalecte/graphspell/_dictionaries/fr-allvars.json)
set(LEXIDOR_LEXICON_INPUTS
    "${LEXIDOR_GRAMMALECTE_DICT}|python3-grammalecte"
    "${LEXIDOR_ISPELL_WORDS}|ifrench"
    "${LEXIDOR_ISPELL_HASH}|ifrench"
    "${LEXIDOR_VERBISTE_DIR}/verbs-fr.xml|verbiste"
    "${LEXIDOR_VERBISTE_DIR}/conjugation-fr.xml|verbiste"
    "${LEXIDOR_APERTIUM_ANALYSER}|apertium-fra-cat"
    "${LEXIDOR_ENGLISH_WORDS}|wamerican"
    "${LEXIDOR_FREEDICT_INDEX}|dict-freedict-fra-eng"
    "${LEXIDOR_FREEDICT_BODY}|dict-freedict-fra-eng"
    "${LEXIDOR_WORD_LIST}|wfrench")
set(LEXIDOR_LEXICON_FILES)
foreach(input ${LEXIDOR_LEXICON_INPUTS})
  string(REPLACE "|" ";" input "${input}")
  list(GET input 0 path)
  list(GET input 1 package)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR
      "The game's dictionaries are built from ${path}, which is missing. "
      "Install the Debian package ${package} (scripts/setup.sh installs it), "
      "or set the LEXIDOR_* cache variable that names it.")
  endif()
  list(APPEND LEXIDOR_LEXICON_FILES "${path}")
endforeach()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LEXIDOR_LEXICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/lexicons)
set(LEXIDOR_LEXICONS)
foreach(name grammalecte ispell verbiste apertium dictd words)
  list(APPEND LEXIDOR_LEXICONS ${LEXIDOR_LEXICON_DIR}/${name}.txt)
endforeach()
set(LEXIDOR_ALONE ${LEXIDOR_LEXICON_DIR}/grammalecte-courant.txt)
set(LEXIDOR_REFUSED ${LEXIDOR_LEXICON_DIR}/grammalecte-refus.txt)
set(LEXIDOR_CONJUGATED ${LEXIDOR_LEXICON_DIR}/grammalecte-conjugue.txt)
set(LEXIDOR_NAMESAKES ${LEXIDOR_LEXICON_DIR}/grammalecte-homonymes.txt)
add_custom_command(
  OUTPUT ${LEXIDOR_LEXICONS} ${LEXIDOR_ALONE} ${LEXIDOR_REFUSED} ${LEXIDOR_CONJUGATED}
         ${LEXIDOR_NAMESAKES}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/lexicons.py --out ${LEXIDOR_LEXICON_DIR}
          grammalecte=${LEXIDOR_GRAMMALECTE_DIR},${LEXIDOR_ENGLISH_WORDS}
          ispell=${LEXIDOR_ISPELL_WORDS},${LEXIDOR_ISPELL_HASH}
          verbiste=${LEXIDOR_VERBISTE_DIR}/verbs-fr.xml,${LEXIDOR_VERBISTE_DIR}/conjugation-fr.xml
          apertium=${LEXIDOR_APERTIUM_ANALYSER}
          dictd=${LEXIDOR_FREEDICT_INDEX},${LEXIDOR_FREEDICT_BODY}
          words=${LEXIDOR_WORD_LIST}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/lexicons.py ${LEXIDOR_LEXICON_FILES}
  COMMENT "Reading the French lexicons"
  VERBATIM)

add_executable(dicobuild ${CMAKE_CURRENT_LIST_DIR}/dicobuild.cpp ${CMAKE_CURRENT_LIST_DIR}/WordFolding.cpp)
target_link_libraries(dicobuild PRIVATE Qt6::Core)
target_include_directories(dicobuild PRIVATE ${PROJECT_SOURCE_DIR})
# A build tool: it stays in the build tree, out of the program's folder.
set_target_properties(dicobuild PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(LEXIDOR_FREQUENCY_LIST ${PROJECT_SOURCE_DIR}/resources/vocabulary/frequency-fr.txt)
set(LEXIDOR_DICTIONARIES)
foreach(n RANGE ${LEXIDOR_ShortestWord} ${LEXIDOR_Tiles})
  list(APPEND LEXIDOR_DICTIONARIES ${LEXIDOR_PROGRAM_DIR}/${n}dico.dmp)
endforeach()
set(LEXIDOR_LEXICON_ARGS)
foreach(lexicon ${LEXIDOR_LEXICONS})
  list(APPEND LEXIDOR_LEXICON_ARGS --lexicon ${lexicon})
endforeach()
add_custom_command(
  OUTPUT ${LEXIDOR_DICTIONARIES}
  COMMAND dicobuild ${LEXIDOR_LEXICON_ARGS} --alone ${LEXIDOR_ALONE} --refuse ${LEXIDOR_REFUSED}
          --later ${LEXIDOR_CONJUGATED} --as-lemma ${LEXIDOR_NAMESAKES}
          --carries ${LEXIDOR_LEXICON_DIR}/words.txt=${LEXIDOR_LEXICON_DIR}/ispell.txt,${LEXIDOR_LEXICON_DIR}/verbiste.txt
          --frequency ${LEXIDOR_FREQUENCY_LIST} --out ${LEXIDOR_PROGRAM_DIR}
  DEPENDS dicobuild ${LEXIDOR_NUMBERS_HEADER} ${LEXIDOR_LEXICONS} ${LEXIDOR_ALONE} ${LEXIDOR_REFUSED}
          ${LEXIDOR_CONJUGATED} ${LEXIDOR_NAMESAKES}
          ${LEXIDOR_FREQUENCY_LIST}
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
