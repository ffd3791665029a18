# cmake -DSOURCE=FILE -DDESTINATION=FILE -P copy_if_missing.cmake
# Lays a shipped file into the program folder only where none is there yet: once there it is
# the user's (an import, an editor, the program itself write it), and a build must not undo that.
if(NOT EXISTS "${DESTINATION}")
  get_filename_component(folder "${DESTINATION}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
