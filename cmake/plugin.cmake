# A JNI shared library that exports nothing but its Java_* entry points.
function(add_jni_library name)
    add_library(${name} SHARED ${ARGN})
    target_link_options(${name} PRIVATE
        -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/jni_exports.map)
    # Sanitizer runtimes are resolved at load time, so only plain builds can insist on this.
    if(NOT HLR_SANITIZE)
        target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/jni_exports.map)
    add_dependencies(${name} jni_headers)
    target_include_directories(${name} PRIVATE ${JNI_HEADER_DIR})
    add_exports_test(${name})
    # A plug-in links nothing of this project dynamically: installed, it needs no RPATH.
    install(TARGETS ${name} LIBRARY DESTINATION ${HLR_INSTALL_LIBDIR})
endfunction()

# Registers a test that the library's dynamic symbol table holds only the entry points.
function(add_exports_test name)
    add_test(NAME ${name}.ExportsOnlyEntryPoints
        COMMAND ${CMAKE_COMMAND} -DLIB=$<TARGET_FILE:${name}> -P ${CMAKE_SOURCE_DIR}/cmake/check_exports.cmake)
endfunction()
