# Installs a text file compressed as Debian wants it (gzip -9, no name or time stamp inside, so
# builds of the same sources give the same bytes), after filling in @PROJECT_VERSION@ and the
# like. A name ending in .in loses that ending.
#   rousebeam_install_gzipped(SOURCE DESTINATION [RENAME NAME])
function(rousebeam_install_gzipped source destination)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "RENAME" "")
  get_filename_component(name "${source}" NAME)
  string(REGEX REPLACE "\\.in$" "" name "${name}")
  if(arg_RENAME)
    set(name "${arg_RENAME}")
  endif()
  set(text "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  set(compressed "${text}.gz")
  configure_file("${source}" "${text}" @ONLY)
  add_custom_command(OUTPUT "${compressed}"
                     COMMAND gzip -9 -n -c "${text}" > "${compressed}"
                     DEPENDS "${text}" VERBATIM)
  string(MAKE_C_IDENTIFIER "gzipped_${destination}_${name}" target)
  add_custom_target(${target} ALL DEPENDS "${compressed}")
  install(FILES "${compressed}" DESTINATION "${destination}")
endfunction()
