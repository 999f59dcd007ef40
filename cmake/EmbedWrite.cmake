# Writes the C++ source of one resource table; run by winlite_embed_resources (Embed.cmake).
include(${MANIFEST})

set(arrays "")
set(entries "")
set(index 0)
foreach(name IN LISTS EMBED_NAMES)
  list(GET EMBED_FILES ${index} file)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  # One spare byte keeps an empty file's array legal.
  string(APPEND arrays "const unsigned char kData${index}[] = {\n${bytes}0x00};\n")
  string(APPEND entries "    {\"${name}\", kData${index}, ${size}u},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(content "// Generated from the resources of ${VARNAME}; do not edit.\n#include \"base/Resources.h\"\n\nnamespace {\n${arrays}\nconst winlite::BinaryResource kTable[] = {\n${entries}};\n}  // namespace\n\nextern const std::span<const winlite::BinaryResource> ${VARNAME};\nconst std::span<const winlite::BinaryResource> ${VARNAME}{kTable};\n")
file(WRITE ${OUTPUT} "${content}")
