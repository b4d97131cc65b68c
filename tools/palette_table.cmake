# Turns the palette data file (lines of "index r g b", 6-bit DAC values) into
# a C++ table of 256 opaque 0xAABBGGRR words, widening each value to 8 bits
# as v << 2 | v >> 4.
#
#   cmake -DINPUT=vga_palette.txt -DOUTPUT=vga_palette.inc -P palette_table.cmake

file(STRINGS "${INPUT}" lines REGEX "^[0-9]")
list(LENGTH lines count)
if(NOT count EQUAL 256)
  message(FATAL_ERROR "${INPUT}: expected 256 colours, found ${count}")
endif()

function(widen value out)
  math(EXPR wide "(${value} << 2) | (${value} >> 4)")
  set(${out} ${wide} PARENT_SCOPE)
endfunction()

set(table "// Generated from ${INPUT}; do not edit.\n")
set(expected 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([0-9]+)[ \t]+([0-9]+)[ \t]+([0-9]+)[ \t]+([0-9]+)[ \t]*$" matched "${line}")
  if(NOT matched OR NOT CMAKE_MATCH_1 EQUAL expected)
    message(FATAL_ERROR "${INPUT}: colour ${expected} is malformed: '${line}'")
  endif()
  foreach(channel 2 3 4)
    if(CMAKE_MATCH_${channel} GREATER 63)
      message(FATAL_ERROR "${INPUT}: colour ${expected} has a value above 63")
    endif()
  endforeach()
  widen(${CMAKE_MATCH_2} r)
  widen(${CMAKE_MATCH_3} g)
  widen(${CMAKE_MATCH_4} b)
  math(EXPR word "0xFF000000 | (${b} << 16) | (${g} << 8) | ${r}" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND table "${word}u,\n")
  math(EXPR expected "${expected} + 1")
endforeach()

file(WRITE "${OUTPUT}.tmp" "${table}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
