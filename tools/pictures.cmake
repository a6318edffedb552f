# The pictures' versions for scaled screens (1.25, 1.5, 2 and 3), drawn by
# tools/draw_pictures.py from the same shapes as the committed XPM files of
# resources/, which stay the pictures at scale 1. One header of XPM data per
# picture, compiled into the program.
set(LEXIDOR_PICTURE_DIR ${CMAKE_BINARY_DIR}/generated/pictures)
file(GLOB LEXIDOR_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.xpm)
set(LEXIDOR_PICTURE_VERSIONS)
foreach(xpm ${LEXIDOR_PICTURES})
  get_filename_component(name ${xpm} NAME_WE)
  list(APPEND LEXIDOR_PICTURE_VERSIONS ${LEXIDOR_PICTURE_DIR}/${name}_versions.h)
endforeach()
add_custom_command(
  OUTPUT ${LEXIDOR_PICTURE_VERSIONS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/draw_pictures.py --scaled ${LEXIDOR_PICTURE_DIR}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/draw_pictures.py
  COMMENT "Drawing the pictures for scaled screens"
  VERBATIM)
add_custom_target(lexidor_pictures DEPENDS ${LEXIDOR_PICTURE_VERSIONS})
