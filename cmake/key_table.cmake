# The key map, shell/key_table.cmake, made into the bindings that shell/keyboard.cpp compiles in
# and into every list of the keys that the build makes: the manual page's (OSTREL_MAN_KEYS, for
# data/ostrel.1.in), the Windows README.txt's (OSTREL_README_KEYS, for windows/readme.cmake) and
# the web page's key buttons (the file OSTREL_KEY_BUTTONS_FRAGMENT, which web/ puts in the page
# and the unit tests read). What each of them shows of a key is decided at the end, in one place.

# One row of the key map, kept as OSTREL_KEY_COUNT and, for each index i from 0, key_<i>,
# key_name_<i>, key_command_<i> and key_words_<i>. A row that is not of the table's form stops
# the configure, so that no list can leave a key out.
function(key character name command file words)
  list(JOIN ARGV " | " row)
  string(LENGTH "${character}" length)
  if(ARGC GREATER 5 OR NOT length EQUAL 1)
    message(FATAL_ERROR "shell/key_table.cmake: a row that is not one character and four more "
      "fields: ${row}")
  endif()
  # The file that defines the command is for the reader; it is held to the code here.
  file(READ ${PROJECT_SOURCE_DIR}/${file} code)
  string(FIND "${code}" "void ${command}()" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "shell/key_table.cmake: ${file} defines no ${command}(): ${row}")
  endif()
  set(i ${OSTREL_KEY_COUNT})
  set(key_${i} "${character}" PARENT_SCOPE)
  set(key_name_${i} "${name}" PARENT_SCOPE)
  set(key_command_${i} "${command}" PARENT_SCOPE)
  set(key_words_${i} "${words}" PARENT_SCOPE)
  math(EXPR i "${i} + 1")
  set(OSTREL_KEY_COUNT ${i} PARENT_SCOPE)
endfunction()
set(OSTREL_KEY_COUNT 0)
include(${PROJECT_SOURCE_DIR}/shell/key_table.cmake)

# Replaces in the variable named first each string that follows with the one after it, in turn.
function(replace_in_turn variable)
  set(text "${${variable}}")
  math(EXPR last "${ARGC} - 1")
  foreach(from RANGE 1 ${last} 2)
    math(EXPR to "${from} + 1")
    string(REPLACE "${ARGV${from}}" "${ARGV${to}}" text "${text}")
  endforeach()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# `text` as `format` writes it; each format's escape character is replaced first, so that no
# escape is escaped again.
function(escaped format text variable)
  if(format STREQUAL "c++")
    replace_in_turn(text "\\" "\\\\" "'" "\\'" "\"" "\\\"")
  elseif(format STREQUAL "roff")
    # A minus as \-, and quotes and the grave accent as the plain characters that groff would
    # otherwise turn typographic.
    replace_in_turn(text "\\" "\\e" "-" "\\-" "`" "\\(ga" "'" "\\(aq" "\"" "\\(dq")
  elseif(format STREQUAL "html")
    replace_in_turn(text "&" "&amp;" "<" "&lt;" ">" "&gt;" "\"" "&quot;" "'" "&#39;")
  elseif(NOT format STREQUAL "text")
    message(FATAL_ERROR "escaped: no format ${format}")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# Every row of the key map through `template`, a line a row, into `variable`. In the template
# @key@, @name@, @command@ and @words@ stand for the row's fields as `format` writes them, and
# @named@ for " (NAME)" where the name is not the key itself, else nothing.
function(render_key_table format template variable)
  set(rendered "")
  math(EXPR last "${OSTREL_KEY_COUNT} - 1")
  foreach(i RANGE ${last})
    escaped(${format} "${key_${i}}" key)
    escaped(${format} "${key_name_${i}}" name)
    escaped(${format} "${key_words_${i}}" words)
    set(command ${key_command_${i}})
    set(named "")
    if(NOT "${key_name_${i}}" STREQUAL "${key_${i}}")
      set(named " (${name})")
    endif()
    string(CONFIGURE "${template}" line @ONLY)
    if(i GREATER 0)
      string(APPEND rendered "\n")
    endif()
    string(APPEND rendered "${line}")
  endforeach()
  set(${variable} "${rendered}" PARENT_SCOPE)
endfunction()

# What each list shows of a key. The bindings: every field but the file. The manual page: a
# tagged paragraph, the key in bold and its words on a line begun with \&, so that none is taken
# for a request. The Windows README.txt: the key, its words and its name where that is not the
# key. The web page: a button that sends the key, with its name and words as the button's
# accessible name, the key on its cap and its words beside it.
render_key_table(c++ "{'@key@', \"@name@\", \"@words@\", @command@}," key_rows)
render_key_table(roff ".TP\n.B @key@\n\\&@words@" OSTREL_MAN_KEYS)
render_key_table(text "  @key@    @words@@named@" OSTREL_README_KEYS)
render_key_table(html "<li><button type=\"button\" data-key=\"@key@\" aria-label=\"@name@: \
@words@\"><kbd>@key@</kbd> <span>@words@</span></button></li>" key_buttons)

# Written only when they change, so that configuring again rebuilds nothing.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/shell/key_table.inc @ONLY
  CONTENT "// The bindings, made by the build from the key map, shell/key_table.cmake.\n@key_rows@\n")
set_property(SOURCE shell/keyboard.cpp APPEND PROPERTY INCLUDE_DIRECTORIES ${PROJECT_BINARY_DIR})
set(OSTREL_KEY_BUTTONS_FRAGMENT ${PROJECT_BINARY_DIR}/web/key_buttons.html)
file(CONFIGURE OUTPUT ${OSTREL_KEY_BUTTONS_FRAGMENT} CONTENT "@key_buttons@\n" @ONLY)
