# Ostrel's icon, rendered from data/ostrel.svg at build time with rsvg-convert into icon/ in the
# build tree: the PNGs of the menu entry's icon theme (data/ installs them), the pixels of the
# X11 window's icon, and the Windows icon group. Where a tool is missing, what needs it is left
# out and the configure says so.
set(OSTREL_ICON_SVG ${PROJECT_SOURCE_DIR}/data/ostrel.svg)
set(OSTREL_ICON_DIR ${PROJECT_BINARY_DIR}/icon)
# The freedesktop icon theme's sizes, and those of the X11 window's icon.
set(OSTREL_THEME_ICON_SIZES 16 32 48 128 256)
set(window_icon_sizes 16 32 48)
# The Windows icon group, the largest one stored as PNG.
set(windows_icon_sizes 16 24 32 48 64 128 256)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(WARNING "rsvg-convert not found: the PNG icons and the window's icon are left out "
    "(Debian: librsvg2-bin; script/bootstrap installs it)")
  set(OSTREL_ICON_PNGS OFF)
  return()
endif()
set(OSTREL_ICON_PNGS ON)

if(WIN32)
  set(sizes ${windows_icon_sizes})
else()
  set(sizes ${OSTREL_THEME_ICON_SIZES})
endif()
set(pngs)
foreach(size ${sizes})
  set(png ${OSTREL_ICON_DIR}/ostrel-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OSTREL_ICON_DIR}
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
      ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${OSTREL_ICON_SVG}
    DEPENDS ${OSTREL_ICON_SVG}
    VERBATIM)
  list(APPEND pngs ${png})
endforeach()
add_custom_target(icon_pngs ALL DEPENDS ${pngs})

# The X11 window's icon: a source file holding _NET_WM_ICON's values, which the viewer adds to
# its sources (OSTREL_WINDOW_ICON_SOURCE).
if(NOT WIN32 AND NOT APPLE)
  # ImageMagick 7 names its command magick; 6, as Debian 12 has it, convert.
  find_program(IMAGEMAGICK_CONVERT NAMES magick convert)
  if(NOT IMAGEMAGICK_CONVERT)
    message(WARNING "ImageMagick (magick or convert) not found: the window's icon is left out "
      "(Debian: imagemagick; script/bootstrap installs it)")
  else()
    set(OSTREL_WINDOW_ICON_SOURCE ${OSTREL_ICON_DIR}/window_icon.cpp)
    list(TRANSFORM window_icon_sizes PREPEND ${OSTREL_ICON_DIR}/ostrel- OUTPUT_VARIABLE inputs)
    list(TRANSFORM inputs APPEND .png)
    add_custom_command(OUTPUT ${OSTREL_WINDOW_ICON_SOURCE}
      COMMAND ${CMAKE_COMMAND} -DCONVERT=${IMAGEMAGICK_CONVERT} "-DPNGS=${inputs}"
        -DOUTPUT=${OSTREL_WINDOW_ICON_SOURCE} -P ${CMAKE_CURRENT_LIST_DIR}/window_icon_source.cmake
      DEPENDS ${inputs} ${CMAKE_CURRENT_LIST_DIR}/window_icon_source.cmake
      VERBATIM)
  endif()
endif()

# The Windows icon group, which the resource file names GLUT_ICON.
if(WIN32)
  find_program(ICOTOOL icotool)
  if(NOT ICOTOOL)
    message(WARNING "icotool not found: ostrel.exe is left without its icon "
      "(Debian: icoutils; script/bootstrap windows installs it)")
  else()
    set(OSTREL_WINDOWS_ICON ${OSTREL_ICON_DIR}/ostrel.ico)
    list(REMOVE_AT pngs -1)
    add_custom_command(OUTPUT ${OSTREL_WINDOWS_ICON}
      COMMAND ${ICOTOOL} --create --output=${OSTREL_WINDOWS_ICON} ${pngs}
        --raw=${OSTREL_ICON_DIR}/ostrel-256.png
      DEPENDS ${pngs} ${OSTREL_ICON_DIR}/ostrel-256.png
      VERBATIM)
  endif()
endif()
