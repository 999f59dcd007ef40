# Writes the C++ source of one resource table; run by winlite_embed_resources (Embed.cmake).
#
# The resources lie in one byte array in the ELF section "winlite_res", laid out as Embed.cmake
# describes, so that a tool can read them from the executable file without running it. The
# table of names points into that array.
include(${MANIFEST})

# "0x.., " for each byte of a hex string, 16 to a line.
function(hex_to_bytes hex out)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

# The four bytes of a 32-bit number, least significant first, as a hex string.
function(u32_le value out)
  set(hex "")
  foreach(shift 0 8 16 24)
    math(EXPR byte "(${value} >> ${shift}) & 255" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${byte}" 2 -1 digits)
    string(LENGTH "${digits}" digit_count)
    if(digit_count EQUAL 1)
      set(digits "0${digits}")
    endif()
    string(APPEND hex "${digits}")
  endforeach()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# Zero bytes (as a hex string) from `length` up to the next multiple of 8 above it: at least one.
function(zero_pad length out)
  math(EXPR count "8 - ${length} % 8")
  string(REPEAT "00" ${count} pad)
  set(${out} "${pad}" PARENT_SCOPE)
endfunction()

set(body "")
set(entries "")
set(offset 16)
set(count 0)
set(index 0)
foreach(name IN LISTS EMBED_NAMES)
  list(GET EMBED_FILES ${index} file)
  file(READ ${file} data_hex HEX)
  string(LENGTH "${data_hex}" data_hex_length)
  math(EXPR size "${data_hex_length} / 2")
  string(HEX "${name}" name_hex)
  string(LENGTH "${name}" name_length)

  u32_le(${name_length} name_length_hex)
  u32_le(${size} size_hex)
  zero_pad(${name_length} name_pad)
  zero_pad(${size} data_pad)
  string(LENGTH "${name_pad}" name_pad_length)
  math(EXPR data_offset "${offset} + 8 + ${name_length} + ${name_pad_length} / 2")
  string(LENGTH "${data_pad}" data_pad_length)
  math(EXPR offset "${data_offset} + ${size} + ${data_pad_length} / 2")

  string(APPEND body "${name_length_hex}${size_hex}${name_hex}${name_pad}${data_hex}${data_pad}")
  string(APPEND entries "    {\"${name}\", kSection + ${data_offset}, ${size}u},\n")
  math(EXPR count "${count} + 1")
  math(EXPR index "${index} + 1")
endforeach()

u32_le(${count} count_hex)
u32_le(${offset} total_hex)
# "WLRESRC1", the entry count and the size of the whole table.
string(HEX "WLRESRC1" magic_hex)
hex_to_bytes("${magic_hex}${count_hex}${total_hex}${body}" bytes)

set(content "// Generated from the resources of ${VARNAME}; do not edit.
#include \"base/Resources.h\"

namespace {
__attribute__((section(\"winlite_res\"), used)) alignas(8) const unsigned char kSection[${offset}] = {
${bytes}};

const winlite::BinaryResource kTable[] = {
${entries}};
}  // namespace

extern const std::span<const winlite::BinaryResource> ${VARNAME};
const std::span<const winlite::BinaryResource> ${VARNAME}{kTable};
")
file(WRITE ${OUTPUT} "${content}")
