# The browser build (the web preset, Debian's emscripten): what differs from the desktop's.
# scripts/web builds SDL2, Box2D, Dear ImGui, GoogleTest and stb into build/web-deps/prefix
# first and copies the header-only libraries beside them; the preset points CMake there.

set(MF_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH
  "Where scripts/web installed the browser build's libraries")

# Exceptions are off by default in emscripten: a caught JSON parse error would abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ has the coroutine types under std::experimental only (platform/engine/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The unit tests run under Node with the real file system (the fixtures' temporary folders,
# the source tree's content); the page has its own flags below.
set(MF_WEB_TEST_LINK_FLAGS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sTOTAL_STACK=8MB "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/backend/web/node-env.js")

# The page: the game, its content and the font in one preloaded data file, the shell with the
# loading bar, and the script that mounts the saves on IndexedDB and reads the query string.
function(mf_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/platform/backend/web)
  set(out ${CMAKE_BINARY_DIR}/web)
  file(MAKE_DIRECTORY ${out})
  file(WRITE ${CMAKE_BINARY_DIR}/web-link/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  # The CJK font cut down to the characters the game's texts use (scripts/web-font-subset).
  set(font ${CMAKE_BINARY_DIR}/web-font/game-font.ttf)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/Config/*.json)
  add_custom_command(OUTPUT ${font}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web-font-subset ${CMAKE_SOURCE_DIR} ${font}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-font-subset ${texts}
    COMMENT "Font subset for the page"
    VERBATIM)
  add_custom_target(${target}_font DEPENDS ${font})
  add_dependencies(${target} ${target}_font)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${out})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB -sEXIT_RUNTIME=1 -sMINIFY_HTML=0
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # The frame hand-back suspends the whole game (platform/backend/web/WebPage.cpp).
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 "-sASYNCIFY_IMPORTS=[WebNextFrame]"
    # SDL's audio resumes the page's audio context on the first touch or key with these.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-link/library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=[FS]"
    -lidbfs.js
    # SHELL: keeps each flag with its value (CMake folds repeated options together).
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/Config@/content/Config"
    "SHELL:--preload-file ${font}@/fonts/game-font.ttf"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--shell-file ${web}/shell.html")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${web}/shell.html
    ${font} ${texts})
endfunction()
