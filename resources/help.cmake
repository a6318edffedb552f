# The help file: the HTML source is copied into the program folder under the
# name the program asks for.
set(LEXIDOR_HELP_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/help/Lexidor.html)
set(LEXIDOR_HELP_FILE ${LEXIDOR_PROGRAM_DIR}/Lexidor.HLP)
add_custom_command(
  OUTPUT ${LEXIDOR_HELP_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy ${LEXIDOR_HELP_SOURCE} ${LEXIDOR_HELP_FILE}
  DEPENDS ${LEXIDOR_HELP_SOURCE}
  COMMENT "Copying the help file Lexidor.HLP"
  VERBATIM)
add_custom_target(lexidor_help DEPENDS ${LEXIDOR_HELP_FILE})
add_dependencies(lexidor_data lexidor_help)
