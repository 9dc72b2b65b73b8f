# On X11 the viewer's window gets its class hint, UTF-8 title, size hints and icon through Xlib
# (shell/x11_window.cpp), where X11's development files are found; without them the viewer
# builds without them.
find_package(X11)
if(X11_FOUND)
  target_sources(ostrel PRIVATE shell/x11_window.cpp ${OSTREL_WINDOW_ICON_SOURCE})
  target_compile_definitions(ostrel PRIVATE OSTREL_X11
    $<$<BOOL:${OSTREL_WINDOW_ICON_SOURCE}>:OSTREL_WINDOW_ICON>)
  target_link_libraries(ostrel PRIVATE X11::X11)
else()
  message(WARNING "X11's development files not found: the viewer's window is left without "
    "its class hint, UTF-8 title, size hints and icon (Debian: libx11-dev)")
  set(OSTREL_WINDOW_ICON_SOURCE "")
endif()
