# The WebAssembly build (emcmake cmake, tools/web-build.sh): the game's objects linked twice, as pendulum-rush-node
# (node reads the disk directly and runs main to its end: the session scripts) and, once its page and entry exist, as
# the browser's pendulum-rush. No SDL, desktop OpenGL, curl, tests or benchmarks here.

# Every catch must work (emscripten's default drops them); no threads, no ASYNCIFY, no ports (they download).
add_compile_options(-fwasm-exceptions)
# Its libc++ has coroutines only as <experimental/coroutine> (engine/compat/Coroutine.h), which clang 14 warns of.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# -Oz gave the smallest gzipped wasm of -Oz, -Os and -O3; no debug info in any of them.
set(PR_WEB_OPT "-Oz" CACHE STRING "Optimisation level of the web build's compile and link")
set(CMAKE_CXX_FLAGS_RELEASE "${PR_WEB_OPT} -DNDEBUG")
add_link_options(${PR_WEB_OPT})
# Its JS optimiser needs acorn, which Debian's node-acorn puts where a node from outside Debian does not look.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(PR_BUILD_TESTS OFF)
set(PR_BUILD_BENCH OFF)
set(PR_BUILD_FUZZ OFF)

# Debian's header-only libraries, seen through a folder of their own so no other host header reaches the compiler;
# the target names are the ones the native build gets from find_package and pkg-config.
set(PR_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${PR_HOST_HEADERS})
foreach(lib nlohmann stb)
  file(CREATE_LINK /usr/include/${lib} ${PR_HOST_HEADERS}/${lib} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${PR_HOST_HEADERS})
add_library(PkgConfig::STB INTERFACE IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${PR_HOST_HEADERS};${PR_HOST_HEADERS}/stb")
add_library(Threads::Threads INTERFACE IMPORTED)
# pugixml built from its Debian source by tools/web-deps.sh.
set(PR_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps CACHE PATH "Where tools/web-deps.sh built pugixml")
if(NOT EXISTS ${PR_WEB_DEPS}/lib/libpugixml.a)
  message(FATAL_ERROR "No WebAssembly pugixml in ${PR_WEB_DEPS}: run tools/web-deps.sh first")
endif()
add_library(PkgConfig::PUGIXML STATIC IMPORTED)
set_target_properties(PkgConfig::PUGIXML PROPERTIES IMPORTED_LOCATION ${PR_WEB_DEPS}/lib/libpugixml.a
  INTERFACE_INCLUDE_DIRECTORIES ${PR_WEB_DEPS}/include)

# pr_web_programs() makes both programs from pr_app, the game layers and pr_engine.
function(pr_web_programs)
  set(root ${CMAKE_SOURCE_DIR})
  # The node program: the posix OS forms emscripten's libc has (not the link opener's posix_spawnp: engine/os/node
  # has a form that only logs), no window, no sound device, no network transport (app/node).
  file(GLOB os_posix CONFIGURE_DEPENDS ${root}/engine/os/posix/*.cpp)
  list(FILTER os_posix EXCLUDE REGEX "/LinkOpener\\.cpp$")
  file(GLOB node_only CONFIGURE_DEPENDS ${root}/engine/os/node/*.cpp ${root}/app/node/*.cpp)
  add_executable(pendulum-rush-node ${root}/app/main.cpp ${os_posix} ${node_only})
  target_link_libraries(pendulum-rush-node PRIVATE pr_app ${PR_GAME_LAYERS} pr_engine)
  # node/pendulum-rush.js and .wasm: the name the program is run by, apart from the browser's files.
  set_target_properties(pendulum-rush-node PROPERTIES OUTPUT_NAME pendulum-rush
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
  target_link_options(pendulum-rush-node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1)

  # The browser program, once its entry, page and start-up script are there.
  foreach(file app/web/main.cpp web/index.html web/pre.js)
    if(NOT EXISTS ${root}/${file})
      message(STATUS "No ${file} yet: only the node program is built")
      return()
    endif()
  endforeach()
  file(GLOB_RECURSE browser_only CONFIGURE_DEPENDS ${root}/app/web/*.cpp ${root}/engine/html/*.cpp
    ${root}/engine/os/web/*.cpp ${root}/engine/gl/*.cpp)
  add_executable(pendulum-rush ${browser_only})
  set_target_properties(pendulum-rush PROPERTIES SUFFIX .html)
  target_link_libraries(pendulum-rush PRIVATE pr_app ${PR_GAME_LAYERS} pr_engine)
  target_link_options(pendulum-rush PRIVATE -sENVIRONMENT=web -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2
    -sMIN_WEBGL_VERSION=2 -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
    "SHELL:--preload-file ${root}/assets@/assets" "SHELL:--preload-file ${PR_FONT_DIR}@/fonts"
    "SHELL:--shell-file ${root}/web/index.html" "SHELL:--pre-js ${root}/web/pre.js")
  # The packed files and the page are inputs of the link; the font is cut down first.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${root}/assets/*)
  set_property(TARGET pendulum-rush APPEND PROPERTY LINK_DEPENDS ${root}/web/index.html ${root}/web/pre.js ${packed}
    ${PR_FONT_DIR}/DejaVuSans-Bold.ttf)
  add_dependencies(pendulum-rush pr_font)
endfunction()
