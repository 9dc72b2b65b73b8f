# Puts the linked program into the web page, run after the link (CMakeLists.txt) as
# `cmake -D... -P`: the shell page that web_page.cmake made (SHELL), with the program's script
# (SCRIPT, emscripten's output) in place of its {{{ SCRIPT }}}, and in that script the
# program's WebAssembly (WASM) in hex in place of @OSTREL_WASM_HEX@ (web/runtime.js reads it),
# into OUTPUT: one file, which opens from disk.
file(READ ${SHELL} page)
file(READ ${SCRIPT} script)
file(READ ${WASM} wasm HEX)
# Each mark is looked for, so that a page without the program is never made.
string(FIND "${page}" "{{{ SCRIPT }}}" script_place)
string(FIND "${script}" "@OSTREL_WASM_HEX@" wasm_place)
if(script_place EQUAL -1 OR wasm_place EQUAL -1)
  message(FATAL_ERROR "web_program.cmake: {{{ SCRIPT }}} is not in ${SHELL}, or "
    "@OSTREL_WASM_HEX@ not in ${SCRIPT}")
endif()
string(STRIP "${script}" script)
string(REPLACE "@OSTREL_WASM_HEX@" "${wasm}" script "${script}")
string(REPLACE "{{{ SCRIPT }}}" "<script>${script}</script>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
