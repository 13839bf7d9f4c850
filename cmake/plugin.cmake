# A JNI shared library that exports nothing but its Java_* entry points.
function(add_jni_library name)
    add_library(${name} SHARED ${ARGN})
    target_link_options(${name} PRIVATE
        -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/jni_exports.map -Wl,--no-undefined)
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/jni_exports.map)
    add_dependencies(${name} jni_headers)
    target_include_directories(${name} PRIVATE ${JNI_HEADER_DIR})
endfunction()
