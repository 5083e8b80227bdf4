# The web build (emcmake cmake): the libraries the desktop finds with
# pkg-config, here from the prefix scripts/web/build-libs.sh filled, under the
# same target names, so the rest of the project's build is the same.
#   PLINKORA_WEB_PREFIX       the libraries' prefix (required)
#   PLINKORA_WEB_FIRST_FONTS  folder of the font faces packed with the page
set(PLINKORA_WEB_PREFIX "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web/build-libs.sh)")
set(PLINKORA_WEB_FIRST_FONTS "" CACHE PATH "Font faces packed with the page")
if(NOT EXISTS "${PLINKORA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "PLINKORA_WEB_PREFIX must name the prefix scripts/web/build-libs.sh made")
endif()
set(_p "${PLINKORA_WEB_PREFIX}")
# libc++ of this emscripten has coroutines only under their draft name (engine/core/routine.hpp).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The physics' vector lanes as WebAssembly SIMD (every browser of the last years);
# scripts/build-web.sh also makes a build without it for the older ones.
option(PLINKORA_WEB_SIMD "Build for WebAssembly SIMD" ON)
set(PLINKORA_WEB_NAME "plinkora" CACHE STRING "File name of the page's module (.js, .wasm, .data)")
if(PLINKORA_WEB_SIMD)
  add_compile_options(-msimd128)
endif()

function(_web_lib name)
  cmake_parse_arguments(W "" "INCLUDE" "LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(W_LINK)
    set_property(TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES ${W_LINK})
  endif()
  if(W_INCLUDE)
    set_property(TARGET ${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${W_INCLUDE})
    set_property(TARGET ${name} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${W_INCLUDE})
  endif()
endfunction()

_web_lib(PkgConfig::SDL2 LINK "${_p}/lib/libSDL2.a" INCLUDE "${_p}/include/SDL2")
_web_lib(PkgConfig::SDL2TTF LINK "${_p}/lib/libSDL2_ttf.a" "${_p}/lib/libfreetype.a" PkgConfig::SDL2)
_web_lib(PkgConfig::SDL2MIXER LINK "${_p}/lib/libSDL2_mixer.a" PkgConfig::SDL2)
_web_lib(SQLite::SQLite3 LINK "${_p}/lib/libsqlite3.a" INCLUDE "${_p}/include")
# A page speaks through the browser (none in this build), draws through WebGL
# (linked by the flags below) and runs on one thread.
_web_lib(PkgConfig::ESPEAK)
_web_lib(OpenGL::GL)
_web_lib(Threads::Threads)

# GLM and stb are header-only (Debian's packages); only their own folders are
# put on the path, never /usr/include, whose C library is not the page's.
set(_headers "${CMAKE_BINARY_DIR}/third_party_headers")
file(MAKE_DIRECTORY "${_headers}")
file(CREATE_LINK /usr/include/glm "${_headers}/glm" SYMBOLIC)
file(CREATE_LINK /usr/include/stb "${_headers}/stb" SYMBOLIC)
_web_lib(glm::glm INCLUDE "${_headers}")
set(STB_INCLUDE_DIR "${_headers}/stb")

# The desktop's own files: espeak-ng, the system's text input, the loop that
# runs in place. The page's are in src/platform/web.
set(PLATFORM_EXCLUDE ".*/src/platform/(speech|text_input|host_native)\\.cpp$")

# Turns the app's executable into the page's plinkora.js + plinkora.wasm +
# plinkora.data (scripts/build-web.sh puts the page's own files beside them).
function(plinkora_web_page target)
  set(_out "${CMAKE_BINARY_DIR}/page")
  set(_helpers "${CMAKE_BINARY_DIR}/sdl_js_helpers.json")
  file(WRITE "${_helpers}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${_out}" SUFFIX ".js"
    OUTPUT_NAME "${PLINKORA_WEB_NAME}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','ccall','UTF8ToString']"
    -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
    # JavaScript helpers SDL's Emscripten back end calls (the port would bring
    # them), named in a file: a "$" on the command line does not survive CMake.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_helpers}")
  if(PLINKORA_WEB_FIRST_FONTS)
    target_link_options(${target} PRIVATE "--preload-file=${PLINKORA_WEB_FIRST_FONTS}@/fonts")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PLINKORA_WEB_FIRST_FONTS}")
  endif()
endfunction()

# The physics step of bench/peers/scenario.json built for WebAssembly, for
# bench/web/run.sh to time beside the native one.
option(PLINKORA_WEB_BENCH "Build the WebAssembly physics-step benchmark" OFF)
function(plinkora_web_bench)
  if(NOT PLINKORA_WEB_BENCH)
    return()
  endif()
  add_executable(plinkora_peer_bench_web ${PROJECT_SOURCE_DIR}/bench/peer_scenario.cpp)
  target_link_libraries(plinkora_peer_bench_web PRIVATE plinkora_physics)
  target_compile_definitions(plinkora_peer_bench_web PRIVATE PLINKORA_VERSION_TEXT="${PLINKORA_VERSION_TEXT}")
  set_target_properties(plinkora_peer_bench_web PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench"
    OUTPUT_NAME peer_bench SUFFIX ".js")
  target_link_options(plinkora_peer_bench_web PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -sDISABLE_EXCEPTION_CATCHING=0 "--preload-file=${PROJECT_SOURCE_DIR}/bench/peers/scenario.json@/scenario.json")
  target_compile_options(plinkora_peer_bench_web PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
endfunction()
