# A locale whose character set maps each byte to one character and back (ISO-8859-1), built into
# the build tree. hlr runs the JVM in it when a file name is not UTF-8, so that any name the
# shell passes reaches the file system unchanged.
find_program(LOCALEDEF localedef)
if(NOT LOCALEDEF OR NOT EXISTS /usr/share/i18n/charmaps/ISO-8859-1.gz OR NOT EXISTS /usr/share/i18n/locales/C)
    message(FATAL_ERROR "localedef or its ISO-8859-1 and C sources not found: install the Debian package locales")
endif()
set(BYTE_LOCALE ${CMAKE_BINARY_DIR}/locale/C.ISO-8859-1)
add_custom_command(
    OUTPUT ${BYTE_LOCALE}/LC_CTYPE
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale
    COMMAND ${LOCALEDEF} -c -i C -f ISO-8859-1 ${BYTE_LOCALE}
    COMMENT "Building the byte locale for file names")
add_custom_target(byte_locale ALL DEPENDS ${BYTE_LOCALE}/LC_CTYPE)
