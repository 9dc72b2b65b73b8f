# The Windows zip's README.txt, made from windows/README.txt.in with the version and the key list
# (cmake/key_table.cmake). Every build makes it, so that the tests can read it; script/windows
# packs the Windows build's.
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${PROJECT_BINARY_DIR}/README.txt @ONLY)
