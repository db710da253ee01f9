# Free fonts from Debian packages, copied into the program folder's kx_common/font at build time
# (never committed), and the fontconfig file that shows the same folder to the web engine.
set(KX_FONT_FILES
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf
  # Seven- and fourteen-segment faces for the clocks.
  /usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf
  /usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf
  /usr/share/fonts/truetype/dseg/DSEG7Classic-Italic.ttf
  /usr/share/fonts/truetype/dseg/DSEG14Classic-Regular.ttf)

foreach(f IN LISTS KX_FONT_FILES)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "Font ${f} missing: run scripts/install-deps.sh")
  endif()
endforeach()

set(KX_FONT_DIR ${KX_BIN_DIR}/kx_common/font)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/fonts.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KX_FONT_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KX_FONT_FILES} ${KX_FONT_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/fonts.conf ${KX_BIN_DIR}/kx_common/fonts.conf
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/fonts.stamp
  DEPENDS ${KX_FONT_FILES} ${CMAKE_SOURCE_DIR}/data/fonts.conf ${CMAKE_SOURCE_DIR}/cmake/Fonts.cmake
  COMMENT "Copying fonts into kx_common/font")
add_custom_target(kx_fonts ALL DEPENDS ${CMAKE_BINARY_DIR}/fonts.stamp)
add_dependencies(kx_program_folder kx_fonts)
