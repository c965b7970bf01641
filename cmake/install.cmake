# What `cmake --install` puts in place: the program, its icon and the desktop entry that gives it a
# menu item. The entry's StartupWMClass is the window's X class, which GLFW takes from the window
# title, so the desktop groups the running window under the entry's icon.
include(GNUInstallDirs)
install(TARGETS dovrelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME dovrelle.png)
install(FILES ${PROJECT_SOURCE_DIR}/assets/dovrelle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
