# The alarm sound, synthesised at build time into the program folder.
add_executable(alarmsynth ${CMAKE_CURRENT_LIST_DIR}/alarmsynth.cpp)
set_target_properties(alarmsynth PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_custom_command(
  OUTPUT ${LEXIDOR_PROGRAM_DIR}/Alarm.Wav
  COMMAND alarmsynth ${LEXIDOR_PROGRAM_DIR}/Alarm.Wav
  DEPENDS alarmsynth
  COMMENT "Synthesising Alarm.Wav"
  VERBATIM)
add_custom_target(lexidor_alarm DEPENDS ${LEXIDOR_PROGRAM_DIR}/Alarm.Wav)
add_dependencies(lexidor_data lexidor_alarm)
