# What `cmake --install build --prefix PREFIX` puts where a user's desktop finds it: the
# programs in PREFIX/bin, each with the files it keeps beside itself (the game's word file
# and help file), and the layer's programs that they start (the help viewer) or that drive
# them (uictl). progman installs itself and its activation file (platform/progman).
install(TARGETS dialwd setup winlite-help uictl RUNTIME DESTINATION bin)
install(FILES ${DIALWD_WORD_FILE} ${CMAKE_BINARY_DIR}/game/dialwd.hlp DESTINATION bin)
