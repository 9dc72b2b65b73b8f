# Reads the key map, shell/key_table.inc, for the documents that the build makes from it: sets
# OSTREL_KEY_COUNT and, for each index i from 0, OSTREL_KEY_<i> (the character),
# OSTREL_KEY_NAME_<i> (its name in words) and OSTREL_KEY_WORDS_<i> (what it does). A row that
# does not have the table's form stops the configure, so no document can leave a key out.
set(OSTREL_KEY_TABLE ${PROJECT_SOURCE_DIR}/shell/key_table.inc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OSTREL_KEY_TABLE})
file(STRINGS ${OSTREL_KEY_TABLE} key_rows REGEX "^{")
set(OSTREL_KEY_COUNT 0)
foreach(row IN LISTS key_rows)
  if(NOT row MATCHES "^{'(.)', \"([^\"]+)\", \"([^\"]+)\", [a-z_]+},$")
    message(FATAL_ERROR "shell/key_table.inc: a row not of the form "
      "{'k', \"name\", \"words\", command}: ${row}")
  endif()
  set(OSTREL_KEY_${OSTREL_KEY_COUNT} "${CMAKE_MATCH_1}")
  set(OSTREL_KEY_NAME_${OSTREL_KEY_COUNT} "${CMAKE_MATCH_2}")
  set(OSTREL_KEY_WORDS_${OSTREL_KEY_COUNT} "${CMAKE_MATCH_3}")
  math(EXPR OSTREL_KEY_COUNT "${OSTREL_KEY_COUNT} + 1")
endforeach()
