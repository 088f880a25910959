# The installable desktop game. `cmake --install <build> --prefix <dir>` gives
#   bin/tavisu
#   share/tavisu/Resources/        pictures, layouts, sounds, tile sets
#   share/tavisu/host/             the bundled file host (the content compiled at build time)
#   share/applications/tavisu.desktop, share/pixmaps/tavisu.png
# The binary finds share/tavisu/ from its own place (platform/desktop/ResourceLocator), so it
# runs from any working directory; the layout of bin/ and share/ is fixed for that reason.

# No path of the build machine in what is built: the source and build folders are left out of
# the file names that reach a binary (__FILE__ and debug information). The build folder is
# given last, so it wins where it lies inside the source folder.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)

set(TAVISU_DESKTOP_ENTRY ${CMAKE_BINARY_DIR}/tavisu.desktop)
file(WRITE ${TAVISU_DESKTOP_ENTRY} "[Desktop Entry]
Type=Application
Name=tavisu
Comment=Draw lines, drop the ball, hit every enemy
Comment[ja]=線を描いてボールを落とし、敵を全部たおそう
Exec=tavisu
Icon=tavisu
Terminal=false
Categories=Game;LogicGame;
")

# Called once the whole tree is read, when the targets exist.
function(tavisu_install_rules)
  install(TARGETS tavisu RUNTIME DESTINATION bin)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/Resources/ DESTINATION share/tavisu/Resources)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/host/ DESTINATION share/tavisu/host)
  install(FILES ${TAVISU_DESKTOP_ENTRY} DESTINATION share/applications)
  # The ball's face is the game's icon.
  install(FILES ${CMAKE_SOURCE_DIR}/Resources/chara/chara_0/item.png DESTINATION share/pixmaps RENAME tavisu.png)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tavisu_install_rules)
