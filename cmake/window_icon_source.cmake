# Writes OUTPUT, a C++ source defining the X11 window's icon in _NET_WM_ICON's layout, from the
# square PNGs in PNGS, with ImageMagick's CONVERT:
#   cmake -DCONVERT=convert -DPNGS="a.png;b.png" -DOUTPUT=window_icon.cpp -P window_icon_source.cmake
# In the C locale: in some (Turkish) ImageMagick 6 does not know info: and writes a PNG into a
# file of that name.
set(ENV{LC_ALL} C)
set(values)
foreach(png ${PNGS})
  execute_process(COMMAND ${CONVERT} ${png} -format "%w" info:
    OUTPUT_VARIABLE size OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT size MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "window_icon_source.cmake: ${CONVERT} gave '${size}' for the width of "
      "${png}, which is not a size")
  endif()
  execute_process(COMMAND ${CONVERT} ${png} -depth 8 RGBA:${OUTPUT}.rgba COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${OUTPUT}.rgba hex HEX)
  file(REMOVE ${OUTPUT}.rgba)
  # Red, green, blue and alpha bytes make one 0xAARRGGBB value.
  string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\1\\2\\3," pixels "${hex}")
  string(APPEND values "    ${size}, ${size},\n    ${pixels}\n")
endforeach()
file(WRITE ${OUTPUT} "// Made by cmake/window_icon_source.cmake from the icon's PNGs; not edited by hand.
extern const unsigned long ostrel_window_icon[];
extern const int ostrel_window_icon_length;
const unsigned long ostrel_window_icon[] = {
${values}};
const int ostrel_window_icon_length = sizeof ostrel_window_icon / sizeof ostrel_window_icon[0];
")
