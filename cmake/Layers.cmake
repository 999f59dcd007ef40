# The build keeps the layers of platform/README.md: a target sees the headers of the libraries
# it links, and no others.
#
#   winlite_publish_headers(TARGET FOLDER)
#
# TARGET's users (and TARGET itself) include the headers of platform/FOLDER as "FOLDER/...",
# as in "base/CString.h" or "ui/dialogs/Dialog.h". The include root is a folder of the build
# tree, include/FOLDER/, that holds nothing but a link named FOLDER to platform/FOLDER, so a
# library that includes a header of a folder it does not link fails to build. Libraries of
# one folder (winlite_base and winlite_base_testing) share its root.

function(winlite_publish_headers target folder)
  set(source ${PROJECT_SOURCE_DIR}/platform/${folder})
  if(NOT IS_DIRECTORY ${source})
    message(FATAL_ERROR "winlite_publish_headers(${target} ${folder}): platform/${folder} is no folder")
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  # Made again at every configure, so that a moved source tree is followed.
  file(CREATE_LINK ${source} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The whole platform/ folder as one include root was the old way; it let any library include
# any other. Name the rule to whoever still reaches for it.
function(winlite_include_root_is_gone variable access)
  if(access MATCHES "READ_ACCESS")
    message(FATAL_ERROR "WINLITE_INCLUDE_ROOT is gone: a library publishes its own headers with "
      "winlite_publish_headers(TARGET FOLDER) and links what it includes (platform/README.md)")
  endif()
endfunction()
variable_watch(WINLITE_INCLUDE_ROOT winlite_include_root_is_gone)
