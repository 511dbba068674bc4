# One static library per folder of Platform/, linking only the modules below it.
#
# A module's sources see only the headers of their own folder and of the modules they link: its
# include directory is a folder of the build holding a link to its own folder alone, so an include
# of a module it does not link is not found. scripts/check-modules (a test) reads the same graph,
# checks it has no cycle and holds every include of Platform/ to it, the libraries' headers too.

set(UNIPEDE_MODULE_GRAPH ${CMAKE_BINARY_DIR}/modules.txt)
file(WRITE ${UNIPEDE_MODULE_GRAPH} "")

# unipede_module(Folder DEPS Folder... LIBS library-target... USES header-prefix...)
# USES names the library headers its sources may include (<SDL, <nlohmann/, ...).
function(unipede_module folder)
    cmake_parse_arguments(M "" "" "DEPS;LIBS;USES" ${ARGN})
    string(TOLOWER "platform_${folder}" target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Platform/${folder}/*.cpp)
    add_library(${target} STATIC ${sources})
    set(stage ${CMAKE_BINARY_DIR}/modules/${folder})
    file(MAKE_DIRECTORY ${stage}/Platform)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/Platform/${folder} ${stage}/Platform/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${stage})
    foreach(dep ${M_DEPS})
        string(TOLOWER "platform_${dep}" dep_target)
        # Components register themselves from static objects: every module is linked whole.
        target_link_libraries(${target} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep_target}>")
    endforeach()
    target_link_libraries(${target} PRIVATE ${M_LIBS})
    unipede_warnings(${target})
    string(JOIN " " deps ${M_DEPS})
    string(JOIN " " uses ${M_USES})
    file(APPEND ${UNIPEDE_MODULE_GRAPH} "${folder}: ${deps} | ${uses}\n")
endfunction()
