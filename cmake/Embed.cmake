# winlite_embed_resources(TARGET VARNAME NAME1 FILE1 [NAME2 FILE2 ...])
#
# Embeds files in TARGET as a table of named binary resources:
#     extern const std::span<const winlite::BinaryResource> VARNAME;
# The program registers it with winlite::RegisterResources at start. A FILE may be the output
# of a custom command in the same folder; relative paths are taken from the current source
# folder. The source is regenerated whenever a file changes.
#
# The bytes also lie in the executable's ELF section "winlite_res", so that other programs can
# read a program's resources (its icon, its version data) from the file without running it.
# The linker joins the tables of all objects there, each aligned to 8 bytes; between tables
# there may be zero bytes. One table, all numbers 32-bit little-endian:
#     "WLRESRC1"              8 bytes
#     entry count, table size 4 bytes each; the size counts the whole table from its first byte
#     per entry:
#         name length, data size        4 bytes each
#         name, then 1 to 8 zero bytes  up to the next multiple of 8
#         data, then 1 to 8 zero bytes  up to the next multiple of 8

function(winlite_embed_resources target varname)
  # The writer lies beside this file, whichever folder calls the function.
  set(writer ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedWrite.cmake)
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "winlite_embed_resources(${target} ${varname}): give NAME FILE pairs")
  endif()

  set(manifest_lines "")
  set(files "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET pairs ${i} name)
    list(GET pairs ${j} file)
    if(NOT IS_ABSOLUTE "${file}")
      set(file ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endif()
    string(APPEND manifest_lines "list(APPEND EMBED_NAMES \"${name}\")\nlist(APPEND EMBED_FILES \"${file}\")\n")
    list(APPEND files ${file})
  endforeach()

  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${varname}.embed.cmake)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${varname}.embed.cpp)
  file(CONFIGURE OUTPUT ${manifest} CONTENT "${manifest_lines}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DVARNAME=${varname} -DOUTPUT=${output} -P ${writer}
    DEPENDS ${files} ${manifest} ${writer}
    COMMENT "Embedding resources ${varname}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  # The generated source includes base/Resources.h.
  target_link_libraries(${target} PRIVATE winlite_base)
endfunction()
