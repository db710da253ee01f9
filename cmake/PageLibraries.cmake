# The web libraries the board pages load (jQuery, Velocity, GSAP with SplitText), installed from
# the npm registry at build time into the build's kx_common/html/js under the file names the pages
# use. Nothing third-party is committed: data/npm holds only package.json and its lock.
find_program(NPM npm REQUIRED)

set(KX_NPM_DIR ${CMAKE_BINARY_DIR}/npm)
set(KX_JS_DIR ${KX_BIN_DIR}/kx_common/html/js)
set(KX_NPM_STAMP ${CMAKE_BINARY_DIR}/page_libraries.stamp)

add_custom_command(
  OUTPUT ${KX_NPM_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KX_NPM_DIR} ${KX_JS_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/npm/package.json
          ${CMAKE_SOURCE_DIR}/data/npm/package-lock.json ${KX_NPM_DIR}
  COMMAND ${NPM} ci --prefix ${KX_NPM_DIR} --no-audit --no-fund --loglevel=error
  COMMAND ${CMAKE_COMMAND} -E copy ${KX_NPM_DIR}/node_modules/jquery/dist/jquery.min.js ${KX_JS_DIR}/jquery.min.js
  COMMAND ${CMAKE_COMMAND} -E copy ${KX_NPM_DIR}/node_modules/velocity-animate/velocity.js ${KX_JS_DIR}/velocity.js
  COMMAND ${CMAKE_COMMAND} -E copy ${KX_NPM_DIR}/node_modules/velocity-animate/velocity.ui.js ${KX_JS_DIR}/velocity.ui.js
  COMMAND ${CMAKE_COMMAND} -E copy ${KX_NPM_DIR}/node_modules/gsap/dist/gsap.min.js ${KX_JS_DIR}/gsap.min.js
  COMMAND ${CMAKE_COMMAND} -E copy ${KX_NPM_DIR}/node_modules/gsap/dist/SplitText.min.js ${KX_JS_DIR}/SplitText3.min.js
  COMMAND ${CMAKE_COMMAND} -E touch ${KX_NPM_STAMP}
  DEPENDS ${CMAKE_SOURCE_DIR}/data/npm/package.json ${CMAKE_SOURCE_DIR}/data/npm/package-lock.json
  COMMENT "Installing the page libraries from npm")

add_custom_target(kx_page_libraries ALL DEPENDS ${KX_NPM_STAMP})
add_dependencies(kx_program_folder kx_page_libraries)
