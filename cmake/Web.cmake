# The web build (emcmake cmake -DUNIPEDE_WEB_PREFIX=...): the game alone, compiled to WebAssembly
# against the libraries scripts/build-web-deps built from Debian's sources, with its content
# preloaded and the page of web/ beside it. `make web` configures, builds and serves it.
if(NOT UNIPEDE_WEB_PREFIX OR NOT EXISTS "${UNIPEDE_WEB_PREFIX}/.complete")
    message(FATAL_ERROR "The web build needs -DUNIPEDE_WEB_PREFIX=<the folder scripts/build-web-deps prints>")
endif()

# Every package is found in the libraries' folder, and only there.
list(APPEND CMAKE_FIND_ROOT_PATH "${UNIPEDE_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${UNIPEDE_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${UNIPEDE_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(UNIPEDE_BENCH OFF)

# Archives linked whole (components register themselves from static objects): wasm-ld's flags,
# which CMake does not know for this platform.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The engine's data readers throw and catch.
add_compile_options(-fexceptions)
# clang 14 has C++20 coroutines only through std::experimental (Platform/Core/Toolchain.h), and
# warns that a later clang drops that.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A timed sequence resumes the one it awaits by a tail call (symmetric transfer): WebAssembly's
# tail calls, in every browser since 2024.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
add_link_options(-fexceptions)

# The game's program for the page: web/'s files and unipede.{js,wasm,data} in one folder.
function(unipede_web_app)
    add_executable(unipede Apps/unipede-web/main.cpp)
    target_link_libraries(unipede PRIVATE unipede_all PkgConfig::SDL2)
    unipede_warnings(unipede)
    file(GLOB WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
    list(FILTER WEB_PAGE EXCLUDE REGEX "/unipede-(pre|lib)\\.js$")
    target_link_options(unipede PRIVATE
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
        -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS
        -lidbfs.js --pre-js ${CMAKE_SOURCE_DIR}/web/unipede-pre.js --js-library ${CMAKE_SOURCE_DIR}/web/unipede-lib.js
        --preload-file ${CMAKE_SOURCE_DIR}/Content@/Content)
    set_property(TARGET unipede APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/unipede-pre.js
                 ${CMAKE_SOURCE_DIR}/web/unipede-lib.js)
    add_custom_command(TARGET unipede POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE} $<TARGET_FILE_DIR:unipede>)
endfunction()
