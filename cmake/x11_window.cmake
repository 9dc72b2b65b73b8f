# On X11 the viewer's window gets its class hint and icon through Xlib (shell/x11_window.cpp).
find_package(X11 REQUIRED)
target_sources(ostrel PRIVATE shell/x11_window.cpp ${OSTREL_WINDOW_ICON_SOURCE})
target_compile_definitions(ostrel PRIVATE OSTREL_X11
  $<$<BOOL:${OSTREL_WINDOW_ICON_SOURCE}>:OSTREL_WINDOW_ICON>)
target_link_libraries(ostrel PRIVATE X11::X11)
