# The Windows zip's README.txt, made from windows/README.txt.in with the version and the key map
# (cmake/key_table.cmake), a line for each key: the key, what it does, and its name where that
# is not the key itself. Every build makes it, so that the tests can read it; script/windows
# packs the Windows build's.
set(OSTREL_README_KEYS "")
math(EXPR last_key "${OSTREL_KEY_COUNT} - 1")
foreach(i RANGE ${last_key})
  string(APPEND OSTREL_README_KEYS "  ${OSTREL_KEY_${i}}    ${OSTREL_KEY_WORDS_${i}}")
  if(NOT OSTREL_KEY_NAME_${i} STREQUAL OSTREL_KEY_${i})
    string(APPEND OSTREL_README_KEYS " (${OSTREL_KEY_NAME_${i}})")
  endif()
  string(APPEND OSTREL_README_KEYS "\n")
endforeach()
string(STRIP "${OSTREL_README_KEYS}" OSTREL_README_KEYS)
set(OSTREL_README_KEYS "  ${OSTREL_README_KEYS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${PROJECT_BINARY_DIR}/README.txt @ONLY)
