# A Debian library that targets link by plain name, found at configure time as an imported
# target of that name: a missing package stops the configuration with its name instead of
# failing later in a compile.
function(require_system_library target header library package)
    find_path(${target}_INCLUDE_DIR ${header})
    find_library(${target}_LIBRARY ${library})
    if(NOT ${target}_INCLUDE_DIR OR NOT ${target}_LIBRARY)
        message(FATAL_ERROR "${header} or lib${library} not found: install the Debian package ${package} "
            "(scripts/install-deps.sh installs every package the build needs)")
    endif()
    add_library(${target} UNKNOWN IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION ${${target}_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${${target}_INCLUDE_DIR})
endfunction()
