// The page's script (shell.html holds its HTML, page.css its style), which the build bundles
// into one function of its own in the page (web/CMakeLists.txt), so that its names meet none of
// the program's. It runs before the program's own script: the keys, the numbers and the tools
// listen from the start, and start-up gives the program its Module.
import './keys.mjs';
import './number_input.mjs';
import './tools.mjs';
import './stepping.mjs';
import './matrices_view.mjs';
import './inspect.mjs';
import './task_make.mjs';
import './start.mjs';
