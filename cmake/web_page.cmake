# Puts the web page's shell together, run by web/CMakeLists.txt's build step as
# `cmake -D... -P`: web/shell.html (SHELL) with the favicon (ICON, the project's SVG), the key
# buttons (KEY_BUTTONS, made from the key map) and the style and script that esbuild made
# (STYLE, SCRIPT), into OUTPUT, which emscripten fills with the program. OUTPUT is written only
# when it changes, so that an edit that changes nothing in the page relinks nothing.

# The icon inline, so that the page asks for no file; without its XML declaration, comments and
# indentation, which a browser does not need. A URL may hold no bare space, so those are escaped
# too.
file(READ ${ICON} OSTREL_ICON)
string(REGEX REPLACE "<\\?xml[^>]*>|<!--[^>]*-->|\n *" "" OSTREL_ICON "${OSTREL_ICON}")
foreach(pair "%;%25" "#;%23" "<;%3C" ">;%3E" "\";%22" "\n;%0A" " ;%20")
  list(GET pair 0 character)
  list(GET pair 1 escaped)
  string(REPLACE "${character}" "${escaped}" OSTREL_ICON "${OSTREL_ICON}")
endforeach()
file(READ ${KEY_BUTTONS} OSTREL_KEY_BUTTONS)
file(READ ${STYLE} OSTREL_PAGE_STYLE)
file(READ ${SCRIPT} OSTREL_PAGE_SCRIPT)
string(STRIP "${OSTREL_PAGE_STYLE}" OSTREL_PAGE_STYLE)
string(STRIP "${OSTREL_PAGE_SCRIPT}" OSTREL_PAGE_SCRIPT)
file(READ ${SHELL} page)
# The shell's comments are for its readers: they go, with the indentation before them.
string(REGEX REPLACE " *<!--[^>]*-->\n" "" page "${page}")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${page}" @ONLY)
